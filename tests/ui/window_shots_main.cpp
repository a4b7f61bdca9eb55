// Shows the main window on a real display, takes a screenshot of each of its pages and of the
// About window into the folder given as the only argument, and lists every text that does not
// fit its box. Exits 1 when one does not (or a screenshot cannot be written), else 0. The view
// tests run it under Xvfb.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdio>

#include "controls/fonts.h"
#include "controls/form_about.h"
#include "settings/memory_registry.h"
#include "ui/check_list_widget.h"
#include "ui/main_window.h"
#include "ui/text_fit.h"
#include "window/window_environment.h"

namespace {

class NoShell : public kesh::DesktopShell {
 public:
  kesh::OpenOutcome OpenFile(const std::string&) override { return kesh::OpenOutcome::kOpened; }
  void OpenUrl(const std::string&) override {}
};

// Writes the screen's picture of the window; false when it cannot.
bool Shoot(const QWidget& window, const QDir& folder, const QString& name) {
  QCoreApplication::processEvents();
  QTest::qWait(200);
  const QRect frame = window.frameGeometry();
  const QPixmap shot =
      window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  const QString file = folder.filePath(name + ".png");
  if (shot.save(file)) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
  return false;
}

int Report(const QWidget& window, const QString& where) {
  int cut = 0;
  for (const kesh::test::CutText& text :
       kesh::test::CutTexts(window, kesh::CheckListWidget::kMarkWidth + 2)) {
    std::printf("cut: %s, %s: \"%s\" needs %d px, has %d\n", qPrintable(where),
                qPrintable(text.control), qPrintable(text.text), text.needed, text.available);
    ++cut;
  }
  return cut;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SCREENSHOT_FOLDER\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(".")) return 1;
  kesh::LoadWindowFonts();

  kesh::MemoryRegistry store;
  NoShell shell;
  kesh::TFormMain window(store, shell, kesh::ProcessWindowEnvironment(), {"/usr/share"});
  window.ShowCentred();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;

  int failures = 0;
  auto* pages = window.findChild<QTabWidget*>("PageControlMain");
  for (int page = 0; page < pages->count(); ++page) {
    pages->setCurrentIndex(page);
    const QString name = pages->widget(page)->objectName();
    failures += Shoot(window, folder, name) ? 0 : 1;
    failures += Report(window, name);
  }

  // The About window is modal: it is shot and closed from inside its own loop.
  auto* about = window.findChild<kesh::TFormAbout*>();
  QTimer::singleShot(0, &window, [&] {
    if (!QTest::qWaitForWindowExposed(about)) ++failures;
    failures += Shoot(*about, folder, "FormAbout") ? 0 : 1;
    failures += Report(*about, "FormAbout");
    about->accept();
  });
  window.findChild<QPushButton*>("ButtonAbout")->click();

  std::printf("%s\n", failures == 0 ? "all texts fit" : "some texts do not fit");
  std::fflush(stdout);
  return failures == 0 ? 0 : 1;
}

// Fontconfig and the desktop bus library that the X11 platform loads keep some of their memory
// until the process ends; the leak checker of the sanitizer build is told so.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
