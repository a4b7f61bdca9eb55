// Shows the main window on a real display, takes a screenshot of each of its pages and of the
// About window into the folder given as the only argument, and lists what a user would see
// wrong: a text that does not fit its box, a group box frame drawn across a control, a face that
// cannot be scaled on a screen of more device pixels per pixel (QT_SCALE_FACTOR), an About window
// not centred over the main window. Exits 1 when it finds any (or a screenshot cannot be written),
// else 0. The view tests run it under Xvfb.
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdio>
#include <cstdlib>

#include "controls/form_about.h"
#include "settings/memory_registry.h"
#include "ui/check_list_widget.h"
#include "ui/frame_lines.h"
#include "ui/main_window.h"
#include "ui/text_fit.h"
#include "ui/window_application.h"
#include "window/window_environment.h"

namespace {

class NoShell : public kesh::DesktopShell {
 public:
  kesh::OpenOutcome OpenFile(const std::string&) override { return kesh::OpenOutcome::kOpened; }
  bool OpenUrl(const std::string&) override { return true; }
};

QImage Grab(const QWidget& window, const QRect& global) {
  return window.screen()
      ->grabWindow(0, global.x(), global.y(), global.width(), global.height())
      .toImage();
}

// Writes the screen's picture of the window, frame and all; false when it cannot.
bool Shoot(const QWidget& window, const QDir& folder, const QString& name) {
  const QString file = folder.filePath(name + ".png");
  const QImage shot = Grab(window, window.frameGeometry());
  const QSize expected = window.frameGeometry().size() * window.devicePixelRatio();
  if (shot.size() != expected) {
    std::printf("%s: the picture is %dx%d, not %dx%d\n", qPrintable(name), shot.width(),
                shot.height(), expected.width(), expected.height());
    return false;
  }
  if (shot.save(file)) return true;
  std::printf("cannot write %s\n", qPrintable(file));
  return false;
}

// Counts and lists what is wrong with the window as it is shown now.
int Check(const QWidget& window, const QString& where) {
  QCoreApplication::processEvents();
  QTest::qWait(200);
  int faults = 0;
  for (const kesh::test::CutText& text :
       kesh::test::CutTexts(window, kesh::CheckListWidget::kMarkWidth + 2)) {
    std::printf("cut: %s, %s: \"%s\" needs %d px, has %d\n", qPrintable(where),
                qPrintable(text.control), qPrintable(text.text), text.needed, text.available);
    ++faults;
  }
  const QImage client = Grab(window, QRect(window.mapToGlobal(QPoint(0, 0)), window.size()));
  for (const kesh::test::CrossedControl& crossed :
       kesh::test::ControlsCrossedByFrames(window, client)) {
    if (crossed.control.isEmpty())
      std::printf("frame: %s, %s: no frame lines found\n", qPrintable(where),
                  qPrintable(crossed.group));
    else
      std::printf("frame: %s, the frame of %s crosses %s\n", qPrintable(where),
                  qPrintable(crossed.group), qPrintable(crossed.control));
    ++faults;
  }
  if (window.devicePixelRatio() != 1.0) {
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
      const QString face = QFontInfo(widget->font()).family();
      if (!widget->isVisibleTo(&window) || QFontDatabase::isScalable(face)) continue;
      std::printf("face: %s, %s is drawn in %s, which cannot be scaled\n", qPrintable(where),
                  qPrintable(kesh::test::NameOf(*widget)), qPrintable(face));
      ++faults;
    }
  }
  return faults;
}

// Whether the window's frame is centred over the other's, within a pixel.
int CheckCentred(const QWidget& window, const QWidget& over, int showing) {
  const QPoint off = window.frameGeometry().center() - over.frameGeometry().center();
  if (std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1) return 0;
  std::printf("place: the About window's showing %d is %d, %d px off the main window's centre\n",
              showing, off.x(), off.y());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kesh::PrepareWindowApplication();
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SCREENSHOT_FOLDER\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(".")) return 1;

  kesh::MemoryRegistry store;
  NoShell shell;
  kesh::TFormMain window(store, shell, kesh::ProcessWindowEnvironment(), {"/usr/share"});
  window.ShowCentred();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;

  int faults = 0;
  auto* pages = window.findChild<QTabWidget*>("PageControlMain");
  for (int page = 0; page < pages->count(); ++page) {
    pages->setCurrentIndex(page);
    const QString name = pages->widget(page)->objectName();
    faults += Check(window, name);
    faults += Shoot(window, folder, name) ? 0 : 1;
  }

  // The About window is modal: it is checked and closed from inside its own loop, at two
  // showings, the second after the main window has moved.
  auto* about = window.findChild<kesh::TFormAbout*>();
  for (int showing = 1; showing <= 2; ++showing) {
    QTimer::singleShot(0, &window, [&] {
      if (!QTest::qWaitForWindowExposed(about)) ++faults;
      faults += Check(*about, "FormAbout");
      faults += CheckCentred(*about, window, showing);
      if (showing == 1) faults += Shoot(*about, folder, "FormAbout") ? 0 : 1;
      about->accept();
    });
    window.findChild<QPushButton*>("ButtonAbout")->click();
    window.move(window.pos() + QPoint(40, 30));
    QTest::qWait(200);
  }

  std::printf("%s\n", faults == 0 ? "the window looks right" : "the window has faults");
  std::fflush(stdout);
  return faults == 0 ? 0 : 1;
}

// Fontconfig and the desktop bus library that the X11 platform loads keep some of their memory
// until the process ends; the leak checker of the sanitizer build is told so.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}
