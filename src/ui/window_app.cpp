/*
 * Sets up the Qt application, then the store and shell, then the main window over them, and runs
 * the event loop, whose result is the exit status.
 */
#include "ui/window_app.h"

#include <QApplication>
#include <clocale>

#include "controls/glyphs.h"
#include "settings/user_store.h"
#include "ui/main_window.h"
#include "ui/qt_message_host.h"
#include "ui/window_application.h"

namespace kesh {

int RunWindowApp(int argc, char** argv, const std::vector<std::string>& arguments) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // Qt takes the whole locale from the environment
  QApplication::setApplicationName(kApplicationTitle);
  PrepareWindowApplication();
  QApplication::setWindowIcon(ProgramIcon());

  const std::unique_ptr<RegistryBackend> store = OpenUserStore();
  const std::unique_ptr<DesktopShell> shell = MakeDesktopShell();
  // Declared last, so it is destroyed first, while the store and shell it was given still exist.
  TFormMain window(*store, *shell, ProcessWindowEnvironment(), arguments);
  window.ShowCentred();
  return QApplication::exec();
}

}  // namespace kesh
