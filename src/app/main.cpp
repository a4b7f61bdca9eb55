// KeshArborix: a report of a folder tree, written into a file.
#include <malloc.h>

#include <clocale>
#include <cstdio>

#include "app/command_line.h"
#include "app/headless_build.h"
#include "app/standard_output.h"
#include "app/stored_presets.h"
#include "app/usage_text.h"
#include "app/window_module.h"
#include "platform/open_file_limit.h"
#include "platform/program_version.h"
#include "platform/standard_descriptors.h"

namespace {

int Run(int argc, char** argv) {
  kesh::CommandLine line;
  std::string error;
  if (!kesh::ParseCommandLine(argc, argv, line, error)) {
    std::fprintf(stderr, "kesharborix: %s\nПодробнее: kesharborix --help\n", error.c_str());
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
  // The scan and the writing of a report allocate on many threads; a few shared malloc arenas
  // keep memory that one thread freed for another's use, instead of one arena per thread.
  mallopt(M_ARENA_MAX, 4);
  kesh::HoldClosedStandardDescriptors();
  kesh::RaiseOpenFileLimit();
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  return kesh::CloseStandardOutput(Run(argc, argv));
}
