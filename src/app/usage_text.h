// The text of --help. The values that --set takes are listed from the preset value table.
#pragma once

#include <string>

namespace kesh {

std::string UsageText();

}  // namespace kesh
