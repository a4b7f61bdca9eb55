/*
 * One stat call decides, so a dangling link or a path that cannot be examined also gives kNone.
 */
#include "platform/path_kind.h"

#include <sys/stat.h>

namespace kesh {

PathKind KindOfPath(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return PathKind::kNone;
  return S_ISDIR(st.st_mode) ? PathKind::kFolder : PathKind::kOther;
}

}  // namespace kesh
