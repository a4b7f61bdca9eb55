#include "ui/window_app.h"

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "controls/glyphs.h"
#include "settings/file_registry.h"
#include "ui/main_window.h"
#include "ui/qt_message_host.h"
#include "ui/window_application.h"

namespace kesh {

namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool HasDisplay() {
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM");
}

int RunWindowApp(int argc, char** argv, const std::vector<std::string>& arguments) {
  if (!HasDisplay()) {
    std::fprintf(stderr, "%s\n", kNoDisplayMessage);
    return 1;
  }
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // Qt takes the whole locale from the environment
  QApplication::setApplicationName(kApplicationTitle);
  PrepareWindowApplication();
  QApplication::setWindowIcon(ProgramIcon());

  FileRegistry store(FileRegistry::DefaultPath());
  const std::unique_ptr<DesktopShell> shell = MakeXdgShell();
  TFormMain window(store, *shell, ProcessWindowEnvironment(), arguments);
  window.ShowCentred();
  return QApplication::exec();
}

}  // namespace kesh
