// Builds run from the window: the click, the worker thread's reports, the stop button, closing
// the window during a build, and the HTML question.
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

#include "options/request_texts.h"
#include "platform/paths.h"
#include "ui/check_list_widget.h"
#include "ui/main_window_test_support.h"
#include "ui/qt_text.h"
#include "window/build_texts.h"

namespace kesh::test_support {
namespace {

// A flat list of names with its header line, written to out.txt beside the tree.
class BuildInWindowTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Click("RadioButtonResultFlat");
    ShowPage(1);
    auto& info = Find<CheckListWidget>("CheckListBoxInfo");
    for (int row = 1; row < info.count(); ++row) {  // all but the name
      const QRect line = info.visualRect(info.model()->index(row, 0));
      QTest::mouseClick(info.viewport(), Qt::LeftButton, {},
                        QPoint(line.left() + 5, line.center().y()));
    }
    Click("CheckBoxShowHeaders");
    ShowPage(0);
    result_ = dir_ / "out.txt";
    Type("EditResultFile", ToQt(result_));
  }

  std::string Header() { return ToCodePage("Название\r\n"); }
  std::string WholeReport() {
    std::string report = Header();
    for (std::string row : {"/", "/a.txt", "/Docs", "/Docs/b.txt", "/Src", "/Src/c.txt"}) {
      std::replace(row.begin(), row.end(), '/', kPathDelimiter);
      report += work_ + row + "\r\n";
    }
    return report;
  }
  QPushButton& StartButton() { return Find<QPushButton>("ButtonStart"); }

  // Holds the worker at the first folder of the scan until released.
  void HoldScan() {
    window_->runner().SetWorkerFolderHook([this] {
      if (!held_.exchange(true)) release_.get_future().wait();
    });
  }

  std::string result_;
  std::atomic<bool> held_{false};
  std::promise<void> release_;
};

TEST_F(BuildInWindowTest, AClickBuildsOnTheWorkerAndTheWindowComesBackIdle) {
  ASSERT_EQ(form().CheckListBoxInfo.items[1].checked, false) << "the setup clicked the marks";
  StartButton().click();
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_EQ(ReadFile(result_), WholeReport());
  EXPECT_EQ(window_->windowTitle(), "KeshArborix 1.8");
  EXPECT_EQ(StartButton().text(), "Построить дерево");
  EXPECT_FALSE(StartButton().icon().isNull());
  EXPECT_TRUE(Enabled("PageControlMain"));
  EXPECT_TRUE(Enabled("ButtonOpenResult"));
}

TEST_F(BuildInWindowTest, ASecondClickDuringTheScanStopsTheBuild) {
  HoldScan();
  QTest::mouseClick(&StartButton(), Qt::LeftButton);
  // The scanning phase and the first progress report come as two events: wait for both.
  ASSERT_TRUE(WaitUntil([&] {
    return held_ && window_->windowTitle().startsWith(QString(texts::kCaptionScanning) + " ");
  }));
  // Busy: the caption counts what the scan found, the button stops, the options are locked.
  EXPECT_TRUE(window_->windowTitle().startsWith(QString(texts::kCaptionScanning) + " "));
  EXPECT_EQ(StartButton().text(), "Прервать");
  EXPECT_FALSE(Enabled("PageControlMain"));
  EXPECT_FALSE(Enabled("ButtonOpenResult"));
  EXPECT_TRUE(Enabled("ButtonHelp"));

  QTest::mouseClick(&StartButton(), Qt::LeftButton);
  release_.set_value();
  ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
  EXPECT_EQ(ReadFile(result_), Header());
  EXPECT_EQ(window_->windowTitle(), "KeshArborix 1.8");
  EXPECT_EQ(StartButton().text(), "Построить дерево");
  EXPECT_TRUE(Enabled("PageControlMain"));
}

TEST_F(BuildInWindowTest, ClosingTheWindowDuringABuildStopsItAndWaitsForIt) {
  HoldScan();
  StartButton().click();
  ASSERT_TRUE(WaitUntil([&] { return held_.load(); }));
  std::thread releaser([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    release_.set_value();
  });
  window_->close();  // returns once the build has ended
  releaser.join();
  EXPECT_EQ(ReadFile(result_), Header());
  window_.reset();
}

TEST_F(BuildInWindowTest, AnHtmlPageIntoATextFileAsksToChangeTheExtension) {
  Click("RadioButtonResultHtml");
  for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
    MessageBoxAnswerer answerer(answer);
    StartButton().click();
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    ASSERT_EQ(answerer.boxes.size(), 1u) << answerer.boxes.back().text.toStdString();
    EXPECT_EQ(answerer.boxes[0].title, "Подтверждение");
    EXPECT_EQ(answerer.boxes[0].icon, QMessageBox::Question);
    EXPECT_EQ(answerer.boxes[0].text, ScreenText(texts::kAskHtmlExtension));
  }
  // No wrote the page into out.txt; Yes renamed the result before the build.
  EXPECT_EQ(LineOf("EditResultFile").text(), ToQt(dir_ / "out.htm"));
  EXPECT_NE(ReadFile(result_).find("td { color: red }"), std::string::npos);
  EXPECT_NE(ReadFile(dir_ / "out.htm").find("td { color: red }"), std::string::npos);
}

}  // namespace
}  // namespace kesh::test_support
