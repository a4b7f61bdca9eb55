// The system's text for a failure's errno value, as the messages of a failed build and the lines
// on standard error give their reason. Linux: the C library's text. Windows: the system's message
// for the error the value stands for, in Russian where the system has that language, as the
// program's messages are (see platform/win32/system_error_text.h).
//
// Data for other programs (the JSON form's "error") takes the C library's text instead, which is
// the same whatever the user's language.
#pragma once

#include <string>

namespace kesh {

// Empty for 0.
std::string ErrnoText(int error);

}  // namespace kesh
