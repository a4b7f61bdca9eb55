// What the usage text says differently on each system: its examples (paths as the system writes
// them) and where the stored presets are kept.
#pragma once

#include <string_view>

namespace kesh::usage {

// The example command lines, each on a line of its own, indented.
std::string_view Examples();
// The sentence after "без --preset хранимые настройки не читаются.": the store is not changed.
std::string_view StoreUnchanged();
// The store in the list of build failures ("ошибка настройки или ..."), in the genitive.
std::string_view StoreInFailures();

}  // namespace kesh::usage
