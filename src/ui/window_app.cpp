#include "ui/window_app.h"

#include <QApplication>
#include <clocale>

#include "controls/glyphs.h"
#include "settings/file_registry.h"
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

  FileRegistry store(FileRegistry::DefaultPath());
  const std::unique_ptr<DesktopShell> shell = MakeXdgShell();
  TFormMain window(store, *shell, ProcessWindowEnvironment(), arguments);
  window.ShowCentred();
  return QApplication::exec();
}

}  // namespace kesh
