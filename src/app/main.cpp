// KeshArborix: a report of a folder tree, written into a file.

#include <clocale>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/headless_build.h"
#include "app/standard_output.h"
#include "app/stored_presets.h"
#include "app/usage_text.h"
#include "app/window_module.h"
#include "platform/console.h"
#include "platform/memory_arenas.h"
#include "platform/open_file_limit.h"
#include "platform/program_version.h"
#include "platform/standard_descriptors.h"

namespace {

// Parsing comes first, so a bad option is a usage error even beside --help. After that the first
// match wins: help, version, the preset list, a build, and the window when none was asked for.
int Run(int argc, char** argv) {
  kesh::CommandLine line;
  std::string error;
  if (!kesh::ParseCommandLine(argc, argv, line, error)) {
    kesh::PrintText(stderr, "kesharborix: %s\nПодробнее: kesharborix --help\n", error.c_str());
    return kesh::kExitUsage;
  }
  if (line.help) {
    kesh::WriteStandardOutput(kesh::UsageText());
    return 0;
  }
  if (line.version) {
    kesh::WriteStandardOutput(std::string(kesh::kProgramTitle) + "\n");
    return 0;
  }
  if (line.list_presets) return kesh::ListStoredPresets();
  if (line.build) return kesh::RunHeadlessBuild(line);
  return kesh::OpenWindow(argc, argv, line.arguments);
}

}  // namespace

int main(int argc, char** argv) {
  kesh::ShareAllocatorArenas();
  kesh::HoldClosedStandardDescriptors();
  kesh::PrepareConsole();
  kesh::RaiseOpenFileLimit();
  std::setlocale(LC_ALL, "");
  // Numbers go back to the C locale after the user's locale is set, so that printf and strtod keep
  // "." as the decimal point.
  std::setlocale(LC_NUMERIC, "C");
  std::vector<std::string> arguments = kesh::ProgramArguments(argc, argv);
  std::vector<char*> pointers;
  // The pointers refer into the strings of arguments, which must neither change nor go away while
  // Run uses them. The closing null gives the array the form of a real argv.
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  int status;
  try {
    status = Run(static_cast<int>(arguments.size()), pointers.data());
  } catch (const std::bad_alloc&) {
    // A plain literal through fputs, so the message needs no string built when memory has run out.
    std::fputs("kesharborix: недостаточно памяти\n", stderr);
    status = kesh::kExitFailed;
  }
  // Comes last on both paths, since a late write error can still turn success into failure.
  return kesh::CloseStandardOutput(status);
}
