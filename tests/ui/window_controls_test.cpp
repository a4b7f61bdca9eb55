// The window's controls on screen following the model: the layout, the control rules after
// clicks, the info list with its arrow buttons, the spin field, help, About and the Explorer page.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QToolTip>

#include "controls/form_about.h"
#include "controls/help_window.h"
#include "ui/check_list_widget.h"
#include "ui/main_window_test_support.h"
#include "ui/qt_text.h"

namespace kesh::test_support {
namespace {

using WindowControlsTest = MainWindowTest;

// Tests here drive a real window with mouse clicks and keys, then read the result on two sides:
// the widgets on screen, through Find and LineOf, and the model behind them, through form(). A
// click changes the model, whose rules then enable, disable or rewrite other widgets, so many
// checks look at a control other than the one clicked. Steps within a test build on one another,
// since they share one window.
TEST_F(WindowControlsTest, TheWindowHasItsFixedSizeCaptionAndFourPagesThatHoldTheirControls) {
  EXPECT_EQ(window_->size(), QSize(392, 373));
  // Equal smallest and largest sizes are what keep the user from resizing the window.
  EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
  EXPECT_FALSE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window_->windowTitle(), "KeshArborix 1.8");
  EXPECT_EQ(window_->font().pixelSize(), 11);
  auto& pages = Find<QTabWidget>("PageControlMain");
  ASSERT_EQ(pages.count(), 4);
  EXPECT_EQ(pages.currentIndex(), 0);  // start-up shows the first page
  const QStringList tabs = {"Главные", "Дополнительно", "HTML", "Проводник"};
  for (int i = 0; i < pages.count(); ++i) {
    EXPECT_EQ(pages.tabText(i), tabs[i]);
    // Every control lies inside the page's inner border, within the page's room.
    pages.setCurrentIndex(i);
    QWidget* page = pages.widget(i);
    // Only direct children are compared, because a widget's geometry is relative to its own
    // parent; a radio button inside a group box would be measured from the wrong corner.
    for (QWidget* control : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      EXPECT_TRUE(page->contentsRect().contains(control->geometry()))
          << page->objectName().toStdString() << " is " << page->width() << "x" << page->height();
  }
  // Places are relative to the page's area inside its inner border.
  EXPECT_EQ(Find("LabelFilePref").geometry(), QRect(144, 68, 161, 13));
  // The label's parent begins 2 pixels in from its own parent's corner, so the label's (144, 68)
  // counts from inside that border.
  EXPECT_EQ(Find("LabelFilePref").parentWidget()->pos(), QPoint(2, 2));
  EXPECT_EQ(Find("ButtonAbout").geometry(), QRect(307, 344, 81, 25));
  EXPECT_EQ(Find<QPushButton>("ButtonOpenResult").toolTip(),
            "Открывает файл результата программой,\nассоциированной с расширением файла");
}

TEST_F(WindowControlsTest, TheHintsAndThePopupMenuHaveTheWindowsFont) {
  // Tooltips take their font from one setting for the whole application, not from the window they
  // appear over, so it is checked apart from the window's own.
  EXPECT_EQ(QToolTip::font(), window_->font());
  EXPECT_EQ(window_->settings_menu().font(), window_->font());
}

TEST_F(WindowControlsTest, TabGoesThroughThePageAndThenTheBottomRow) {
  // A group of radio buttons is one stop, at its checked button; disabled controls are skipped.
  const QStringList expected = {"EditStartDir",
                                "CheckBoxFreezeStartDir",
                                "RadioButtonResultTree",
                                "RadioButtonFilesAndDirs",
                                "RadioButtonWin",
                                "EditFileMask",
                                "EditFilePref",
                                "EditMaxLevel",
                                "CheckBoxDirsUpper",
                                "CheckBoxFilesLower",
                                "CheckBoxSkipHidden",
                                "CheckBoxSkipEmptyDirs",
                                "EditExcludeMask",
                                "ComboBoxSettings",
                                "EditResultFile",
                                "CheckBoxFreezeResultFile",
                                "ButtonStart",
                                "ButtonOpenResult",
                                "ButtonHelp",
                                "ButtonAbout",
                                "PageControlMain",
                                "EditStartDir"};
  LineOf("EditStartDir").setFocus();
  QStringList visited;
  // The list ends with the field it began with, so the last round proves that Tab closes the
  // circle. Each round records the focus before it presses Tab.
  for (qsizetype i = 0; i < expected.size(); ++i) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // The focus often sits on an inner part, such as the line edit of a combo box or the tab bar
    // of the page control, which has no name or one of Qt's own beginning with "qt_". Climbing to
    // the first other name gives the control as the form knows it; some ancestor must have one.
    while (focus->objectName().isEmpty() || focus->objectName().startsWith("qt_"))
      focus = focus->parentWidget();
    visited << focus->objectName();
    // The key goes to the widget that really has the focus, not to the named parent found above.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(visited, expected);
}

TEST_F(WindowControlsTest, ThePageShownIsAlwaysThatOfTheHighlightedTab) {
  auto& pages = Find<QTabWidget>("PageControlMain");
  QTabBar& tabs = *pages.tabBar();
  // The focus is on a control of the first page (set by a click, or by choosing an entry), and
  // turning the page moves it.
  const std::vector<std::function<void()>> take_focus = {
      [&] { Click("CheckBoxDirsUpper"); },
      [&] { Click("RadioButtonResultFlat"); },
      [&] { QTest::keyClick(&Find("EditFileMask"), Qt::Key_Down); },
  };
  for (size_t way = 0; way < take_focus.size(); ++way) {
    // All the ways of taking the focus use controls of the first page, so each round has to start
    // there.
    ShowPage(0);
    take_focus[way]();
    // The order leaves the first page, comes straight back, then visits the others and returns, so
    // the page that held the focus is both hidden and shown again.
    for (int tab : {1, 0, 2, 3, 0}) {
      QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(tab).center());
      EXPECT_EQ(tabs.currentIndex(), tab) << "way " << way;
      // The tab bar and the page area each keep their own current index, so a check of the tab
      // alone would miss a page that stayed behind.
      EXPECT_EQ(pages.currentWidget(), pages.widget(tab)) << "way " << way << ", tab " << tab;
      EXPECT_TRUE(pages.widget(tab)->isVisible()) << "way " << way << ", tab " << tab;
    }
  }
}

TEST_F(WindowControlsTest, ClicksRunTheControlRules) {
  struct Case {
    const char* click;
    std::vector<std::pair<const char*, bool>> enabled;
  };
  // The cases run in this order on one window and each starts from the state the last one left.
  // RadioButtonDos enables CheckBoxPseudoGraph, and RadioButtonResultFlat must then disable it;
  // CheckBoxTitleText is clicked while the HTML result is chosen, which had just enabled
  // EditTitleText. Moving a case changes what the later ones should expect.
  const std::vector<Case> cases = {
      {"RadioButtonDos", {{"CheckBoxPseudoGraph", true}, {"GroupBoxCodePage", true}}},
      {"RadioButtonResultFlat",
       {{"CheckBoxPseudoGraph", false},
        {"RadioButtonFilesOnly", true},
        {"ComboBoxQuotes", true},
        {"GroupBoxDelimiter", true},
        {"RadioButtonComma", true},
        {"CheckListBoxInfo", true}}},
      {"RadioButtonResultHtml",
       {{"GroupBoxCodePage", true},
        {"RadioButtonWin", true},
        {"RadioButtonUtf8", true},
        {"RadioButtonDos", false},
        {"GroupBoxDelimiter", false},
        {"ComboBoxQuotes", false},
        {"GroupBoxTitle", true},
        {"EditTitleText", true},
        {"EditStylesFile", true},
        {"LabelStylesFile", true}}},
      {"CheckBoxTitleText", {{"EditTitleText", false}, {"CheckBoxTitleStartDir", true}}},
      {"RadioButtonResultTree", {{"GroupBoxCodePage", true}, {"GroupBoxTitle", false}}},
  };
  for (const Case& c : cases) {
    ShowPageOf(c.click);
    Click(c.click);
    for (const auto& [name, enabled] : c.enabled)
      EXPECT_EQ(Enabled(name), enabled) << "after " << c.click << ": " << name;
  }
}

TEST_F(WindowControlsTest, TheArrowButtonsMoveTheSelectedInfoItemAndTheListKeepsTheFocus) {
  // The info list is enabled for the flat result, so this comes before any click on its lines.
  Click("RadioButtonResultFlat");
  ShowPage(1);
  auto& list = Find<CheckListWidget>("CheckListBoxInfo");
  // Five pixels from the left edge hits the check mark and forty hits the text, so a line can be
  // selected without its mark changing.
  auto click_line = [&](int row, bool on_mark) {
    const QRect line = list.visualRect(list.model()->index(row, 0));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      QPoint(line.left() + (on_mark ? 5 : 40), line.center().y()));
  };
  auto texts = [&] {
    QStringList shown;
    for (int i = 0; i < list.count(); ++i) shown << list.item(i)->text();
    return shown;
  };
  click_line(1, false);
  EXPECT_EQ(list.currentRow(), 1);
  EXPECT_TRUE(Enabled("SpeedButtonUp"));
  EXPECT_TRUE(Enabled("SpeedButtonDown"));

  // Размер moves from row 1 to row 0 and the selection goes with it; at the top there is nowhere
  // further up, so the up button is disabled.
  Click("SpeedButtonUp");
  EXPECT_EQ(texts(),
            QStringList({"Размер", "Название", "Время создания", "Время изменения", "Атрибуты"}));
  EXPECT_EQ(list.currentRow(), 0);
  EXPECT_FALSE(Enabled("SpeedButtonUp"));
  // The focus must stay in the list because leaving it clears the selection, as the end of this
  // test shows; the next click on an arrow would then have no item to move.
  EXPECT_EQ(window_->focusWidget(), &list);
  Click("SpeedButtonDown");
  Click("SpeedButtonDown");
  EXPECT_EQ(texts(),
            QStringList({"Название", "Время создания", "Размер", "Время изменения", "Атрибуты"}));
  // Two steps down take Размер from row 0 to row 2, and the model's index must agree with the row
  // on screen.
  EXPECT_EQ(form().CheckListBoxInfo.item_index, 2);

  // The name's mark cannot be taken off; another's can, and the rules follow it.
  click_line(0, true);
  EXPECT_TRUE(form().CheckListBoxInfo.items[0].checked);
  EXPECT_FALSE(list.LineEnabled(0));
  // Row 2 now holds Размер after the moves above, so taking its mark off is what disables
  // ComboBoxSizes.
  click_line(2, true);
  EXPECT_FALSE(form().CheckListBoxInfo.items[2].checked);
  EXPECT_FALSE(Enabled("ComboBoxSizes"));

  // Leaving the list leaves no item selected.
  QTest::mouseClick(&LineOf("EditDateTimeFormat"), Qt::LeftButton);
  EXPECT_EQ(list.currentRow(), -1);
  EXPECT_FALSE(Enabled("SpeedButtonUp"));
  EXPECT_FALSE(Enabled("SpeedButtonDown"));
}

TEST_F(WindowControlsTest, TheBrowseButtonsOpenTheirDialogsAndTheChoiceReplacesTheText) {
  // This one file also provides the styles folder that the first case chooses and the second puts
  // its new file in.
  MakeFile(dir_ / "styles/site.css");
  struct Case {
    const char* field;
    QString title;
    QStringList filters;  // none for the folder browser
    std::string chosen;
  };
  const std::vector<Case> cases = {
      {"EditStartDir", "Выберите папку, с которой начинать строить дерево", {}, dir_ / "styles"},
      {"EditResultFile",
       "Выберите файл, в который поместить результат",
       {"Все файлы (*.*) (*)"},
       dir_ / "styles/new.txt"},
      {"EditStylesFile",
       "Выберите файл CSS для HTML",
       {"CSS-файлы (*.css) (*.css)", "Все файлы (*.*) (*)"},
       dir_ / "styles/site.css"},
  };
  // The styles file field is enabled only with the HTML result, so its browse button could not be
  // clicked otherwise.
  Click("RadioButtonResultHtml");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    ShowPageOf(c.field);
    QString title;
    QStringList filters;
    QString cancel;
    bool qt_dialog = false;
    // The click below does not return until the dialog closes. The work on the dialog is therefore
    // queued first and runs inside the dialog's own event loop.
    QTimer::singleShot(0, window_.get(), [&] {
      WaitUntil([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); });
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      // If no dialog came up, the captured values stay empty and the checks after the click report
      // it.
      if (dialog == nullptr) return;
      title = dialog->windowTitle();
      // Qt's own dialog, not the desktop's, which would speak the user's language.
      qt_dialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
      cancel = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
      // A folder browser has no use for name filters, so the list stays empty there and matches
      // the empty one in its case.
      if (dialog->fileMode() != QFileDialog::Directory) filters = dialog->nameFilters();
      dialog->selectFile(ToQt(c.chosen));
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
    });
    Find(c.field).findChild<QToolButton*>()->click();
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(filters, c.filters);
    EXPECT_TRUE(qt_dialog);
    EXPECT_EQ(cancel, "Отмена");
    EXPECT_EQ(LineOf(c.field).text(), ToQt(c.chosen));
  }
  // The choices reached the model: the start folder's change event derived the result file
  // before it was chosen, and the build's files are the chosen ones.
  EXPECT_EQ(form().EditStartDir.text, dir_ / "styles");
  EXPECT_EQ(form().EditResultFile.text, dir_ / "styles/new.txt");
  EXPECT_EQ(form().EditStylesFile.text, dir_ / "styles/site.css");
}

TEST_F(WindowControlsTest, TheSpinFieldTakesDigitsAndSignsAndIsClampedWhenLeft) {
  QLineEdit& depth = LineOf("EditMaxLevel");
  Type(depth, "9x9+");
  // The "x" is refused as it is typed, while a sign is accepted even after digits; the field
  // filters characters and does not check that they form a number.
  EXPECT_EQ(depth.text(), "99+");
  // Leaving the field writes back only a number outside the range; a text that is no number
  // stays, so that the build reads it as no depth at all.
  const struct {
    QString typed;
    QString left;
  } cases[] = {{"999", "255"}, {"0", "1"}, {"-5", "1"}, {"+7", "+7"}, {"", ""}, {"+", "+"}};
  // 999 is above the range and becomes 255; 0 and -5 are below it and become 1. "+7" reads as 7,
  // which is in range, so it is not rewritten as "7".
  for (const auto& c : cases) {
    Type(depth, c.typed);
    // An empty string presses no key, so Delete has to remove the text left by the case before.
    if (c.typed.isEmpty()) QTest::keyClick(&depth, Qt::Key_Delete);
    // Tab moves the focus away, and leaving the field is what sets off the range check.
    QTest::keyClick(&depth, Qt::Key_Tab);
    EXPECT_EQ(depth.text(), c.left) << c.typed.toStdString();
    EXPECT_EQ(form().EditMaxLevel.text, FromQt(c.left)) << c.typed.toStdString();
  }
  Type(depth, "255");
  Find("EditMaxLevel").findChildren<QToolButton*>()[1]->click();  // down
  EXPECT_EQ(depth.text(), "254");
}

TEST_F(WindowControlsTest, F1OpensHelpWhenReleasedWithoutModifiers) {
  WriteFile(dir_ / "data/kesharborix.html",
            "<html><body><a name=\"Content\">Справка</a></body></html>");
  // A full click with Shift includes the release, so the modifier alone must be what stops the
  // help.
  QTest::keyClick(window_.get(), Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_EQ(window_->view().help(), nullptr);
  // Pressing and releasing are sent apart to show that the press does nothing yet. Both go to the
  // focused control, as from a keyboard, and must still work for the window.
  QTest::keyPress(QApplication::focusWidget(), Qt::Key_F1);
  EXPECT_EQ(window_->view().help(), nullptr);
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_F1);
  ASSERT_NE(window_->view().help(), nullptr);
  EXPECT_TRUE(window_->view().help()->isVisible());
  // The fragment names the anchor in the page written above, so help opens at that place.
  EXPECT_EQ(window_->view().help()->Browser()->source().fragment(), "Content");
}

TEST_F(WindowControlsTest, TheAboutButtonShowsTheAboutWindowModally) {
  QWidget* shown = nullptr;
  // The modal window holds up the click below, so the closing step is queued beforehand; without
  // accept() the click would never return.
  QTimer::singleShot(0, window_.get(), [&] {
    WaitUntil([&] { return QApplication::activeModalWidget() != nullptr; });
    shown = QApplication::activeModalWidget();
    if (auto* about = qobject_cast<TFormAbout*>(shown)) about->accept();
  });
  Click("ButtonAbout");
  ASSERT_NE(shown, nullptr);
  // The view still holds the same window after it closes: it is hidden, not destroyed, which is
  // why the saved pointer can still be read.
  EXPECT_EQ(shown, window_->view().about());
  EXPECT_FALSE(shown->isVisible());
}

}  // namespace
}  // namespace kesh::test_support
