// The program's name with its version, as the window's caption and --version show it.
#pragma once

#define KESH_PROGRAM_TITLE "KeshArborix " KESH_VERSION

namespace kesh {

inline constexpr const char* kProgramTitle = KESH_PROGRAM_TITLE;

}  // namespace kesh
