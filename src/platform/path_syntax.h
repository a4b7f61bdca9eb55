// What each system's backend tells the shared path helpers of paths.h about its path syntax.
#pragma once

namespace kesh {

// Whether c ends the part of a path before a file name: a delimiter between names (Windows: also
// the ":" of a drive part).
bool EndsFolderPart(char c);

}  // namespace kesh
