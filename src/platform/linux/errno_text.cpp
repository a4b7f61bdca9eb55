/*
 * Gives the system's message for an errno value, empty for 0.
 */
#include "platform/errno_text.h"

#include <cstring>

namespace kesh {

std::string ErrnoText(int error) { return error ? std::strerror(error) : std::string(); }

}  // namespace kesh
