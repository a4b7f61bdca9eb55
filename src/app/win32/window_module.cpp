// The console face of the Windows program (kesharborix.com): what opens the window starts the
// window face (kesharborix.exe, beside it) with the same command line and returns at once, as a
// window program started from a console does. cmd.exe and PowerShell find the .com before the .exe
// (PATHEXT), so "kesharborix --build ..." runs here, is waited for and returns its exit status,
// while a double-click or Explorer's verb starts the .exe, which has no console.
#include "app/window_module.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/program_paths.h"
#include "platform/win32/wide_text.h"

namespace kesh {

bool HasDisplay() { return true; }

int OpenWindow(int, char**, const std::vector<std::string>&) {
  const std::wstring program = win32::WideFromUtf8(ProgramFolder("") + KESH_WINDOW_PROGRAM);
  std::wstring command_line = ::GetCommandLineW();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
    PrintText(stderr,
              "kesharborix: окно не открывается: не запускается %s; для отчёта без окна: "
              "kesharborix --build ...\n",
              KESH_WINDOW_PROGRAM);
    return 1;
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return 0;
}

}  // namespace kesh
