/*
 * Copies from a full status just the groups of fields whose bits are set in a mask. The result
 * starts as a default FileStatus, so a group left out reads as zero or false, the same as a fact
 * that is really zero.
 */
#include "platform/file_status.h"

namespace kesh {

FileStatus KeepFacts(const FileStatus& all, unsigned facts) {
  FileStatus status;
  if (facts & kStatusType) status.is_dir = all.is_dir;
  if (facts & kStatusSize) status.size = all.size;
  if (facts & kStatusCreationTime) status.creation_time = all.creation_time;
  if (facts & kStatusLastWriteTime) status.last_write_time = all.last_write_time;
  if (facts & kStatusAttributes) {
    status.read_only = all.read_only;
    status.compressed = all.compressed;
    status.attributes = all.attributes;
  }
  if (facts & kStatusAllocated) status.allocated_size = all.allocated_size;
  if (facts & kStatusIdentity) {
    status.inode = all.inode;
    status.device = all.device;
    status.links = all.links;
    status.mode = all.mode;
    status.uid = all.uid;
    status.gid = all.gid;
  }
  return status;
}

}  // namespace kesh
