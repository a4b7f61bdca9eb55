// What a path names, with links followed: nothing, a folder, or something else (a file, a device).
#pragma once

#include <string>

namespace kesh {

enum class PathKind { kNone, kFolder, kOther };

PathKind KindOfPath(const std::string& path);

}  // namespace kesh
