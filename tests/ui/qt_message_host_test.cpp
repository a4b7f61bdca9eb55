// The program's message boxes: captions, icons, buttons and texts as the user sees them.
#include "ui/qt_message_host.h"

#include <gtest/gtest.h>
#include <QScreen>
#include <QWidget>

#include "ui/main_window_test_support.h"

namespace kesh::test_support {
namespace {

// Every call here opens a box and waits for its answer, so the answerer is made first: it presses
// No and records what each box showed. The records are then compared with the expected rows in
// call order. With No pressed, AskConfirmation must return false.
TEST(QtMessageHost, EachBoxHasItsCaptionAndIconAndShowsLineBreaks) {
  QWidget owner;
  QtMessageHost host(owner);
  MessageBoxAnswerer answerer(QMessageBox::No);
  // The "\r\n" has to come out as a plain "\n", and the second argument must not turn up in the
  // box's text.
  host.ShowError("Нет файла!\r\nВторая строка", "No such file or directory");
  EXPECT_FALSE(host.AskConfirmation("Продолжить?"));
  host.ShowMessage("Настройка \"<a>\" сохранена.");
  host.ShowException("Нет доступа");
  ASSERT_EQ(answerer.boxes.size(), 4u);
  // The last row gains a full stop that its call did not pass: "Нет доступа" is shown as "Нет
  // доступа.".
  const std::vector<std::tuple<QString, QString, QMessageBox::Icon>> shown = {
      {"Ошибка", "Нет файла!\nВторая строка", QMessageBox::Critical},
      {"Подтверждение", "Продолжить?", QMessageBox::Question},
      {"KeshArborix", "Настройка \"<a>\" сохранена.", QMessageBox::NoIcon},
      {"KeshArborix", "Нет доступа.", QMessageBox::Critical},
  };
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(answerer.boxes[i].title, std::get<0>(shown[i]));
    EXPECT_EQ(answerer.boxes[i].text, std::get<1>(shown[i]));
    EXPECT_EQ(answerer.boxes[i].icon, std::get<2>(shown[i]));
  }
}

// The boxes speak the program's language whatever the locale (the tests' is not Russian), in the
// window's font; before the window is shown (at start-up) they are centred on the screen.
TEST(QtMessageHost, BoxesSpeakRussianInTheWindowsFontCentredOnTheScreenBeforeTheWindowIsShown) {
  QWidget owner;
  QFont font = owner.font();
  // The size is set on the owner alone, so a box that reports 17 took it from there.
  font.setPixelSize(17);
  owner.setFont(font);
  QtMessageHost host(owner);
  MessageBoxAnswerer answerer(QMessageBox::Yes);
  EXPECT_TRUE(host.AskConfirmation("Продолжить?"));
  host.ShowError("Нет файла!", "");
  ASSERT_EQ(answerer.boxes.size(), 2u);
  EXPECT_EQ(answerer.boxes[0].buttons, QStringList({"&Да", "&Нет"}));
  const QRect screen = owner.screen()->availableGeometry();
  for (const MessageBoxAnswerer::Box& box : answerer.boxes) {
    EXPECT_EQ(box.font.pixelSize(), 17) << box.text.toStdString();
    // A rectangle's centre is rounded to whole pixels, so one pixel of difference, across and down
    // together, is allowed.
    EXPECT_LE((box.place.center() - screen.center()).manhattanLength(), 1)
        << box.text.toStdString() << " at " << box.place.x() << ", " << box.place.y();
  }
}

// The last character decides: "d" sorts after "." and gets one, while "'" and "!" sort before it
// and do not. The Cyrillic "а" ends in the UTF-8 byte 0xB0, which must count as larger than ".";
// read as a signed char it would be negative. An empty text stays empty.
TEST(QtMessageHost, TheStandardErrorBoxAddsAFullStopAfterCharactersThatSortAfterIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Failed to set data for ''", "Failed to set data for ''"},
      {"Access denied", "Access denied."},
      {"Ошибка реестра", "Ошибка реестра."},
      {"Done.", "Done."},
      {"Stop!", "Stop!"},
      {"", ""},
  };
  for (const auto& [message, text] : cases) EXPECT_EQ(ExceptionText(message), text) << message;
}

}  // namespace
}  // namespace kesh::test_support
