// The program's own boxes and windows are drawn in the main window's face: the message boxes, the
// browse dialogs, the edit fields' context menus and the help window; and the browse dialogs'
// file list speaks Russian whatever the locale (the tests' is not Russian).
#include <gtest/gtest.h>
#include <QFileDialog>
#include <QFontInfo>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeView>
#include <memory>

#include "controls/help_window.h"
#include "ui/main_window_test_support.h"
#include "ui/qt_text.h"

namespace kesh::test_support {
namespace {

class OwnWindowsTest : public MainWindowTest {
 protected:
  QString WindowFace() { return QFontInfo(window_->font()).family(); }
  static QString FaceOf(const QWidget* widget) {
    return widget != nullptr ? QFontInfo(widget->font()).family() : QString("(none)");
  }
};

TEST_F(OwnWindowsTest, BoxesDialogsMenusAndHelpUseTheWindowsFace) {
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

// The texts of the detail view's rows, one line per entry: name, size, kind and time.
QStringList FileListRows(const QFileDialog& dialog) {
  const auto* view = dialog.findChild<QTreeView*>("treeView");
  QStringList rows;
  if (view == nullptr) return rows;
  const QAbstractItemModel& model = *view->model();
  const QModelIndex root = view->rootIndex();
  for (int row = 0; row < model.rowCount(root); ++row) {
    QStringList cells;
    for (int column = 0; column < 4; ++column)
      cells << model.index(row, column, root).data().toString();
    rows << cells.join(" | ");
  }
  rows.sort();
  return rows;
}

TEST_F(OwnWindowsTest, TheBrowseDialogsFileListIsRussian) {
  MakeFolder(dir_ / "list/Sub");
  WriteFile(dir_ / "list/a.txt", "123456");
  WriteFile(dir_ / "list/b.txt", "12");
  Type("EditResultFile", ToQt(dir_ / "list/a.txt"));
  QStringList rows;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setViewMode(QFileDialog::Detail);
    // The list is read on a thread of the dialog's own; its sizes come last.
    WaitUntil([&] {
      rows = FileListRows(*dialog);
      return rows.size() == 3 && rows[1].contains("байт") && rows[2].contains("байт");
    });
    dialog->reject();
  });
  Find("EditResultFile").findChild<QToolButton*>()->click();
  ASSERT_EQ(rows.size(), 3) << rows.join("\n").toStdString();
  const QRegularExpression kRow(
      "^(Sub|a.txt|b.txt) \\| (|6 байт|2 байта) \\| [^A-Za-z]+ \\| \\d\\d\\.\\d\\d\\.\\d{4} "
      "\\d\\d:\\d\\d$");
  for (const QString& row : rows) EXPECT_TRUE(kRow.match(row).hasMatch()) << row.toStdString();
  // Windows names a folder's kind itself ("Папка с файлами").
  EXPECT_TRUE(rows[0].startsWith("Sub |  | Папка")) << rows[0].toStdString();
  EXPECT_TRUE(rows[1].startsWith("a.txt | 6 байт |")) << rows[1].toStdString();
  EXPECT_TRUE(rows[2].startsWith("b.txt | 2 байта |")) << rows[2].toStdString();
}

}  // namespace
}  // namespace kesh::test_support
