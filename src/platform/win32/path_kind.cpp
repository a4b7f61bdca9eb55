/*
 * Classifies a path with one attribute query on its long form; a path that cannot be resolved or
 * queried, for whatever reason, counts as kNone.
 */
#include "platform/path_kind.h"

#include "platform/win32/wide_text.h"

namespace kesh {

PathKind KindOfPath(const std::string& path) {
  const std::wstring wide = win32::LongPathOf(win32::WideFromUtf8(path));
  const DWORD attributes =
      wide.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::kNone;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::kFolder : PathKind::kOther;
}

}  // namespace kesh
