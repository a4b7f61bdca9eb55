// Whether a folder lies on a file system whose every call waits on another process or machine: a
// network file system (NFS, SMB/CIFS, AFS, Ceph, 9P) or one served from user space (FUSE, sshfs
// included). There a scan is bound by how many calls are in flight, not by the processors, so it
// pays to run more threads than there are cores. Told by the file system's type (Linux: the magic
// number statfs gives; Windows: a remote drive), never by timing. False when it cannot be told.
#pragma once

#include <string>

namespace kesh {

bool IsOnLatencyBoundFileSystem(const std::string& folder);

}  // namespace kesh
