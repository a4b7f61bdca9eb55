#include "platform/file_system_latency.h"

#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace kesh {

namespace {

// The magic numbers of linux/magic.h (and of the file systems that keep theirs to themselves).
constexpr std::array<uint32_t, 10> kLatencyBoundTypes = {
    0x65735546,  // FUSE (sshfs, rclone, s3fs, gvfs and the like)
    0x00006969,  // NFS
    0x0000517B,  // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x5346414F,  // AFS (OpenAFS)
    0x6B414653,  // kAFS
    0x00C36400,  // Ceph
    0x01021997,  // 9P (v9fs)
    0x73757245,  // Coda
};

}  // namespace

bool IsOnLatencyBoundFileSystem(const std::string& folder) {
  struct statfs facts {};
  if (::statfs(folder.c_str(), &facts) != 0) return false;
  const auto type = static_cast<uint32_t>(facts.f_type);
  return std::find(kLatencyBoundTypes.begin(), kLatencyBoundTypes.end(), type) !=
         kLatencyBoundTypes.end();
}

}  // namespace kesh
