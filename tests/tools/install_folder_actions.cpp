// Installs the file managers' folder action for the program path given as the only argument, into
// the user's folders of the environment, as the window's button does; with --remove, removes it.
// tools/check-file-managers runs real file managers on what it writes.
#include <cstdio>
#include <cstring>
#include <exception>

#include "settings/folder_action.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PROGRAM_PATH | --remove\n", argv[0]);
    return 2;
  }
  kesh::FolderActions actions(kesh::FolderActions::Places::FromEnvironment());
  try {
    if (std::strcmp(argv[1], "--remove") == 0) {
      actions.Remove();
    } else {
      actions.Install(argv[1]);
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
  }
  return 0;
}
