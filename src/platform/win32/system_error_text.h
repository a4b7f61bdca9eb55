// The system's message for a Windows error code, as the program gives the reason of a failure:
// in Russian where the system has that language, else in the system's default one, else the C
// library's text of the errno value nearest to it. The message loses its line end and its closing
// period, so that it reads as the reason after a message ("Причина: Отказано в доступе").
#pragma once

#include <windows.h>

#include <string>

namespace kesh::win32 {

std::string SystemErrorText(DWORD code);

}  // namespace kesh::win32
