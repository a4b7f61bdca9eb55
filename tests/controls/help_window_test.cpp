#include "controls/help_window.h"

#include <gtest/gtest.h>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <filesystem>
#include <fstream>
#include <string>

#include "controls/view_test_support.h"

namespace kesh {
namespace {

namespace fs = std::filesystem;

const fs::path kProgramHelpPage = fs::path(__FILE__).parent_path() / "../../data/kesharborix.html";

class HelpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("kesh_help_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // A page whose topic "Far" lies far below its top.
  std::string LongPage() {
    std::string html = "<html><head><title>Справка</title></head><body>";
    for (int i = 0; i < 200; ++i) html += "<p>Строка " + std::to_string(i) + "</p>";
    html += "<h2><a name=\"Far\"></a>Далеко</h2><p>Конец</p></body></html>";
    const fs::path file = folder / "help.html";
    std::ofstream(file) << html;
    return file.string();
  }

  // Whether the shown document holds an anchor of that name.
  bool HasAnchor(const QString& name) const {
    for (QTextBlock block = window.Browser()->document()->begin(); block.isValid();
         block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().anchorNames().contains(name)) return true;
    }
    return false;
  }

  fs::path folder;
  HelpWindow window;
};

TEST_F(HelpWindowTest, OpensTheFileScrolledToTheTopic) {
  const std::string file = LongPage();
  window.OpenAt(file, "Far");
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "Справка");
  EXPECT_EQ(window.Browser()->source().fragment(), "Far");
  EXPECT_GT(window.Browser()->verticalScrollBar()->value(), 0);
  window.Browser()->verticalScrollBar()->setValue(0);
  window.OpenAt(file, "Far");  // the same file again: scrolled back to the topic
  EXPECT_GT(window.Browser()->verticalScrollBar()->value(), 0);
}

TEST_F(HelpWindowTest, AFileThatCannotBeReadIsReportedInTheWindow) {
  const std::string missing = (folder / "нет.html").string();
  window.OpenAt(missing, "Content");
  EXPECT_TRUE(window.isVisible());
  const QString text = window.Browser()->toPlainText();
  EXPECT_TRUE(text.contains("Не удалось открыть файл справки")) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromStdString(missing))) << text.toStdString();
}

// The program's own help page: the window opens it at "Content", and its contents link to topics
// that exist.
TEST_F(HelpWindowTest, TheProgramsHelpPageHasTheContentTopicAndEveryTopicItLinksTo) {
  ASSERT_TRUE(fs::exists(kProgramHelpPage)) << kProgramHelpPage;
  window.OpenAt(kProgramHelpPage.string(), "Content");
  EXPECT_EQ(window.windowTitle(), "Справка KeshArborix");
  EXPECT_TRUE(HasAnchor("Content"));
  const QString html = window.Browser()->document()->toHtml();
  int links = 0;
  for (qsizetype at = html.indexOf("href=\"#"); at >= 0; at = html.indexOf("href=\"#", at + 1)) {
    const qsizetype start = at + 7;
    const QString topic = html.mid(start, html.indexOf('"', start) - start);
    EXPECT_TRUE(HasAnchor(topic)) << topic.toStdString();
    ++links;
  }
  EXPECT_GT(links, 5);
}

// At its default size the window shows the program's help page without a horizontal scroll bar.
TEST_F(HelpWindowTest, TheHelpPageFitsTheWindowsWidth) {
  window.OpenAt(kProgramHelpPage.string(), "Content");
  const QTextBrowser& browser = *window.Browser();
  EXPECT_LE(browser.document()->size().width(), browser.viewport()->width());
  QTest::qWait(100);  // the scroll bars follow the document's layout through queued events
  EXPECT_FALSE(browser.horizontalScrollBar()->isVisible());
}

// Over a window low on the screen, or one in a corner, the help comes up centred over it where
// there is room, and within the screen's available area, frame and all, where there is not.
TEST_F(HelpWindowTest, ComesUpOverItsWindowAndWithinTheScreen) {
  QWidget owner;
  owner.resize(392, 373);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  const QRect area = owner.screen()->availableGeometry();
  const struct {
    const char* where;
    QPoint place;
    bool room;  // for the help centred over the window
  } kPlaces[] = {{"centred", area.center() - QPoint(196, 186), true},
                 {"low", QPoint(area.center().x() - 196, area.bottom() - 380), false},
                 {"top left", area.topLeft(), false},
                 {"bottom right", area.bottomRight() - QPoint(392, 373), false}};
  for (const auto& place : kPlaces) {
    SCOPED_TRACE(place.where);
    owner.move(place.place);
    auto* help = new HelpWindow(&owner);
    help->OpenAt(kProgramHelpPage.string(), "Content");
    EXPECT_TRUE(area.contains(help->frameGeometry()))
        << help->frameGeometry().x() << ", " << help->frameGeometry().y();
    EXPECT_EQ(help->size(), QSize(600, 520));
    const QPoint off = help->geometry().center() - owner.geometry().center();
    EXPECT_EQ(off.manhattanLength() <= 1, place.room) << off.x() << ", " << off.y();
    delete help;
  }
}

}  // namespace
}  // namespace kesh
