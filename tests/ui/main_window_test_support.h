// The real main window on the offscreen platform, over the store of window_test_store.h (Linux: a
// real settings file in a temporary configuration folder) and real folders, with the desktop's
// opener recorded; message boxes are answered as they appear. (The Qt application is the test
// program's, see qt_environment_test.cpp.)
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/shell.h"
#include "support/temp_tree.h"
#include "ui/main_window.h"
#include "window/window_environment.h"
#include "window_test_store.h"

namespace kesh::test_support {

class RecordingShell : public DesktopShell {
 public:
  OpenOutcome OpenFile(const std::string& path) override {
    opened.push_back(path);
    return OpenOutcome::kOpened;
  }
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return url_opens;
  }
  bool url_opens = true;  // what OpenUrl answers
  std::vector<std::string> opened;
};

// Answers every message box shown while it lives: notes it, then presses the answer (or OK
// where the box has no such button).
class MessageBoxAnswerer {
 public:
  struct Box {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QStringList buttons;  // their captions, left to right
    QFont font;
    QRect place;  // of the client area, on the screen
  };

  explicit MessageBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok)
      : answer_(answer) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start(10);
  }

  std::vector<Box> boxes;
  // Runs while each box is up, before it is answered.
  std::function<void()> while_shown;

 private:
  void Answer() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    QList<QAbstractButton*> buttons = box->buttons();
    std::sort(buttons.begin(), buttons.end(),
              [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    QStringList captions;
    for (const QAbstractButton* button : buttons) captions << button->text();
    boxes.push_back(
        {box->windowTitle(), box->text(), box->icon(), captions, box->font(), box->geometry()});
    if (while_shown) while_shown();
    QAbstractButton* button = box->button(answer_);
    (button != nullptr ? button : box->button(QMessageBox::Ok))->click();
  }

  QMessageBox::StandardButton answer_;
  QTimer timer_;
};

// Processes events until the condition holds; false when it did not within the time.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = std::chrono::seconds(20)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QTest::qWait(5);
  }
  return true;
}

// A window started on the folder "Work" of a temporary tree (a.txt, Docs/b.txt, Src/c.txt), with
// the program's data folder holding the style sheet.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MakeFile(dir_ / "Work/a.txt");
    MakeFile(dir_ / "Work/Docs/b.txt");
    MakeFile(dir_ / "Work/Src/c.txt");
    MakeFolder(dir_ / "data");
    WriteFile(dir_ / "data/KeshArborix.css", "td { color: red }\r\n");
    work_ = dir_ / "Work";
    WindowEnvironment env = ProcessWindowEnvironment();
    env.store.current_folder = work_;
    env.store.program_folder = dir_ / "data/";
    env.program_name = "kesharborix";
    window_ =
        std::make_unique<TFormMain>(store_.backend(), shell_, env, std::vector<std::string>{work_});
    window_->ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  void TearDown() override { window_.reset(); }

  template <class W = QWidget>
  W& Find(const char* name) {
    W* widget = window_->findChild<W*>(name);
    if (widget == nullptr) ADD_FAILURE() << "no widget " << name;
    return *widget;
  }
  void Click(const char* name) { QTest::mouseClick(&Find(name), Qt::LeftButton); }
  void ShowPage(int index) { Find<QTabWidget>("PageControlMain").setCurrentIndex(index); }
  // Shows the page that holds the control.
  void ShowPageOf(const char* name) {
    for (QWidget* page = &Find(name); page != nullptr; page = page->parentWidget())
      if (page->objectName().startsWith("TabSheet"))
        Find<QTabWidget>("PageControlMain").setCurrentWidget(page);
  }
  bool Enabled(const char* name) { return Find(name).isEnabled(); }
  // Replaces the text of a text field by typing.
  void Type(QLineEdit& line, const QString& text) {
    line.setFocus();
    line.selectAll();
    QTest::keyClicks(&line, text);
  }
  // The text field of a control: an edit field, or the one inside a folder, file-name, spin or
  // combo box field.
  QLineEdit& LineOf(const char* name) {
    QWidget& widget = Find(name);
    if (auto* line = qobject_cast<QLineEdit*>(&widget)) return *line;
    return *widget.findChild<QLineEdit*>();
  }
  void Type(const char* name, const QString& text) { Type(LineOf(name), text); }
  form::FormMain& form() { return window_->model().form(); }
  bool Idle() { return !window_->model().busy(); }

  TempDir dir_;
  std::string work_;
  WindowTestStore store_;
  RecordingShell shell_;
  std::unique_ptr<TFormMain> window_;
};

}  // namespace kesh::test_support
