// The system's text for a failure's errno value, as the messages of a failed build show it.
#pragma once

#include <cstring>
#include <string>

namespace kesh {

// Empty for 0.
inline std::string ErrnoText(int error) { return error ? std::strerror(error) : std::string(); }

}  // namespace kesh
