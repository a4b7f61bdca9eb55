// The preset box on screen: a typed name saved with the save button, chosen again from the list,
// and the popup menu's keys F2 and F8, which act only while the box has the focus; the UTF-8 code
// page and the exclude mask kept in a preset and built from it.
#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

#include "ui/edit_combo_box.h"
#include "ui/main_window_test_support.h"
#include "ui/qt_text.h"

namespace kesh::test_support {
namespace {

class PresetBoxTest : public MainWindowTest {
 protected:
  EditComboBox& Box() { return Find<EditComboBox>("ComboBoxSettings"); }
  QStringList Items() {
    QStringList items;
    for (int i = 0; i < Box().count(); ++i) items << Box().itemText(i);
    return items;
  }
  // Chooses an entry from the box's open list with the mouse.
  void Choose(const QString& item) {
    const int row = Box().findText(item);
    ASSERT_GE(row, 0) << item.toStdString();
    Box().showPopup();
    QAbstractItemView* list = Box().view();
    ASSERT_TRUE(WaitUntil([&] { return list->isVisible(); }));
    const QRect line = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
  }
  // A key pressed in the window (made active again after a message box, as the desktop would).
  void Key(Qt::Key key) {
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), key);
  }
};

TEST_F(PresetBoxTest, ATypedNameIsSavedWithTheButtonAndLoadedByChoosingIt) {
  EXPECT_EQ(Box().currentText(), "<без названия>");
  Type(*Box().lineEdit(), "Work set");
  Click("CheckBoxDirsUpper");
  {
    MessageBoxAnswerer answerer;
    Click("ButtonSaveSettings");
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].title, "KeshArborix");
    EXPECT_EQ(answerer.boxes[0].text, "Настройка \"Work set\" сохранена.");
    EXPECT_EQ(answerer.boxes[0].icon, QMessageBox::NoIcon);
  }
  EXPECT_EQ(Items(), QStringList({"<без названия>", "Work set"}));
  EXPECT_NE(ReadFile(store_.path()).find("NamedSettings\\Work set]"), std::string::npos);

  Click("CheckBoxDirsUpper");
  Choose("<без названия>");
  EXPECT_FALSE(Find<QCheckBox>("CheckBoxDirsUpper").isChecked());
  Choose("Work set");
  EXPECT_TRUE(Find<QCheckBox>("CheckBoxDirsUpper").isChecked());
  EXPECT_EQ(Box().currentText(), "Work set");
}

TEST_F(PresetBoxTest, Utf8AndTheExcludeMaskAreKeptInAPresetAndBuiltFromIt) {
  MakeFile(dir_ / "Work/Ελληνικά.txt");
  MakeFile(dir_ / "Work/Docs/x.tmp");
  Click("RadioButtonUtf8");
  EXPECT_TRUE(Enabled("CheckBoxPseudoGraph"));
  Type("EditExcludeMask", "Src;*.tmp");
  Type(*Box().lineEdit(), "Unicode");
  {
    MessageBoxAnswerer answerer;
    Click("ButtonSaveSettings");
    ASSERT_EQ(answerer.boxes.size(), 1u);
  }
  const std::string stored = ReadFile(store_.path());
  EXPECT_NE(stored.find("\"CodePage\"=dword:00000002"), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"ExcludeMask\"=\"Src;*.tmp\""), std::string::npos) << stored;

  // The unnamed preset holds neither value, as a preset from before them: they load as defaults.
  Choose("<без названия>");
  EXPECT_TRUE(Find<QRadioButton>("RadioButtonWin").isChecked());
  EXPECT_EQ(LineOf("EditExcludeMask").text(), "");
  EXPECT_FALSE(Enabled("CheckBoxPseudoGraph"));
  Choose("Unicode");
  EXPECT_TRUE(Find<QRadioButton>("RadioButtonUtf8").isChecked());
  EXPECT_EQ(LineOf("EditExcludeMask").text(), "Src;*.tmp");
  EXPECT_TRUE(Enabled("CheckBoxPseudoGraph"));

  const std::string result = dir_ / "out.txt";
  Type("EditResultFile", ToQt(result));
  Click("ButtonStart");
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_EQ(ReadFile(result), work_ +
                                  "/\r\n├───a.txt\r\n├───Ελληνικά.txt\r\n└───Docs\r\n"
                                  "    └───b.txt\r\n");
}

TEST_F(PresetBoxTest, NeitherEnterNorLeavingTheBoxLoadsThePresetItNames) {
  Type("EditStartDir", ToQt(dir_.path()));
  Box().setFocus();
  ASSERT_EQ(Box().currentText(), "<без названия>");  // an entry's text, no entry selected
  QTest::keyClick(Box().lineEdit(), Qt::Key_Return);
  LineOf("EditFilePref").setFocus();
  EXPECT_EQ(LineOf("EditStartDir").text(), ToQt(dir_.path()));
}

// The deleted preset's name is gone from the box while its message is up.
TEST_F(PresetBoxTest, F2SavesAndF8DeletesOnlyWhileTheBoxHasTheFocus) {
  MessageBoxAnswerer answerer;
  QStringList names_shown;
  answerer.while_shown = [&] { names_shown << Box().currentText(); };
  LineOf("EditFilePref").setFocus();
  Key(Qt::Key_F2);
  Key(Qt::Key_F8);
  EXPECT_TRUE(answerer.boxes.empty());

  Type(*Box().lineEdit(), "Keys");
  Key(Qt::Key_F2);
  EXPECT_EQ(Items(), QStringList({"<без названия>", "Keys"}));
  Key(Qt::Key_F8);
  EXPECT_EQ(Items(), QStringList({"<без названия>"}));
  EXPECT_EQ(Box().currentText(), "");
  ASSERT_EQ(answerer.boxes.size(), 2u);
  EXPECT_EQ(answerer.boxes[0].text, "Настройка \"Keys\" сохранена.");
  EXPECT_EQ(answerer.boxes[1].text, "Настройка \"Keys\" удалена.");
  EXPECT_EQ(names_shown, QStringList({"Keys", ""}));
}

TEST_F(PresetBoxTest, ThePopupMenuDeletesTheNamedPreset) {
  const QList<QAction*> items = window_->settings_menu().actions();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), "Записать настройку");
  EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_EQ(items[1]->text(), "Удалить настройку");
  EXPECT_EQ(items[1]->shortcut(), QKeySequence(Qt::Key_F8));

  MessageBoxAnswerer answerer;
  Type(*Box().lineEdit(), "Gone");
  items[0]->trigger();
  items[1]->trigger();
  EXPECT_EQ(Items(), QStringList({"<без названия>"}));
  items[1]->trigger();  // the box is empty now: the unnamed preset cannot be deleted
  ASSERT_EQ(answerer.boxes.size(), 3u);
  EXPECT_EQ(answerer.boxes[2].title, "Ошибка");
  EXPECT_EQ(answerer.boxes[2].text, "Нельзя удалить настройку \"<без названия>\"!");
}

TEST_F(PresetBoxTest, TheSaveButtonLeavesTheFocusInTheBox) {
  MessageBoxAnswerer answerer;
  Box().setFocus();
  Click("ButtonSaveSettings");
  EXPECT_EQ(answerer.boxes.size(), 1u);
  QWidget* focus = window_->focusWidget();  // the window's own, also while a box is active
  EXPECT_TRUE(focus == &Box() || Box().isAncestorOf(focus));
  EXPECT_EQ(window_->model().focus(), &form().ComboBoxSettings);
}

}  // namespace
}  // namespace kesh::test_support
