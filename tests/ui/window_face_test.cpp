// The program's own boxes and windows are drawn in the main window's face: the message boxes, the
// browse dialogs, the edit fields' context menus and the help window.
#include <gtest/gtest.h>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QTextBrowser>
#include <QToolButton>
#include <memory>

#include "controls/help_window.h"
#include "ui/main_window_test_support.h"

namespace kesh::test_support {
namespace {

class WindowFaceTest : public MainWindowTest {
 protected:
  QString WindowFace() { return QFontInfo(window_->font()).family(); }
  static QString FaceOf(const QWidget* widget) {
    return widget != nullptr ? QFontInfo(widget->font()).family() : QString("(none)");
  }
};

TEST_F(WindowFaceTest, BoxesDialogsMenusAndHelpUseTheWindowsFace) {
  const QString face = WindowFace();
  {
    MessageBoxAnswerer answerer;
    QString text_face;
    answerer.while_shown = [&] {
      text_face = FaceOf(QApplication::activeModalWidget()->findChild<QLabel*>("qt_msgbox_label"));
    };
    window_->model().MenuDeleteSettingsClick();  // the unnamed preset cannot be deleted
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(text_face, face) << "message box";
  }
  {
    QString list_face;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      list_face = FaceOf(dialog->findChild<QListView*>("listView"));
      dialog->reject();
    });
    Find("EditResultFile").findChild<QToolButton*>()->click();
    EXPECT_EQ(list_face, face) << "browse dialog";
  }
  const std::unique_ptr<QMenu> menu(LineOf("EditFilePref").createStandardContextMenu());
  EXPECT_EQ(FaceOf(menu.get()), face) << "context menu";

  Click("ButtonHelp");
  ASSERT_NE(window_->view().help(), nullptr);
  EXPECT_EQ(FaceOf(window_->view().help()->Browser()), face) << "help";
}

}  // namespace
}  // namespace kesh::test_support
