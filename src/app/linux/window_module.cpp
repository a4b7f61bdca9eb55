/*
 * Opens the window by loading its module at run time, so the program itself does not link to it
 * and headless builds work without it. OpenWindow checks for a display first, then loads the
 * module and hands over to its entry function, whose result becomes the exit status.
 */
#include "app/window_module.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "platform/program_paths.h"
#include "ui/window_app.h"

namespace kesh {

namespace {

// A variable set to an empty string counts as unset.
bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

int CannotLoad(const char* reason) {
  std::fprintf(stderr,
               "kesharborix: модуль окна не загружается: %s; для отчёта без окна: kesharborix "
               "--build ...\n",
               reason);
  return 1;
}

}  // namespace

bool HasDisplay() {
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

int OpenWindow(int argc, char** argv, const std::vector<std::string>& arguments) {
  if (!HasDisplay()) {
    std::fprintf(stderr, "%s\n", kNoDisplayMessage);
    return 1;
  }
  const std::string path = ProgramFolder(KESH_MODULE_DIR) + KESH_WINDOW_MODULE;
  // RTLD_NOW resolves the module's functions at once, so an unresolved one is reported here and
  // not in the middle of a session.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return CannotLoad(::dlerror());
  void* entry = ::dlsym(module, kWindowEntryName);
  // dlerror describes the latest failure, so it is read before any other dl call.
  if (entry == nullptr) return CannotLoad(::dlerror());
  return reinterpret_cast<WindowEntry>(entry)(argc, argv, arguments);
}

}  // namespace kesh
