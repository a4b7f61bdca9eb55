/*
 * Drives the about window as a user would, with pointer events, clicks and keys, and checks its
 * texts, sizes, place, links and ways of closing. The fixture's form hands the addresses it opens
 * to a list instead of a browser, and its controls are looked up by object name. Tests of closing
 * go through ClosesOnItsOwn, since a modal showing blocks until the window closes; the others show
 * the form without blocking, or read it unshown. One form serves all showings within a test, so
 * state left by one showing would be seen in the next.
 */
#include "controls/form_about.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QtTest/QTest>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "controls/kesh_buttons.h"
#include "controls/kesh_labels.h"
#include "controls/view_test_support.h"

namespace kesh {
namespace {

using test::SendEnter;
using test::SendLeave;

// The width and height of the ink of the text drawn in the font.
QSize InkSize(const QFont& font, const QString& text) {
  // The canvas must be larger than the text, as ink beyond its edge is not measured; the baseline
  // lies at y = 40, which leaves 20 rows for descenders.
  QImage picture(200, 60, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(10, 40, text);
  painter.end();
  // A null rectangle joined with another gives the other, so the first dark pixel starts the box.
  // Text without ink gives an empty size.
  QRect ink;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (qGray(picture.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  return ink.size();
}

class FormAboutTest : public ::testing::Test {
 protected:
  template <class Control>
  Control& Child(const char* name) {
    // The search accepts derived classes too, so QLabel also finds the link labels and QPushButton
    // finds ButtonOk.
    auto* control = form.findChild<Control*>(name);
    EXPECT_NE(control, nullptr) << name;
    return *control;
  }

  void Show() {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  // Runs the window modally and does `act` inside its modal loop; true when the window closed by
  // itself within a few seconds.
  bool ClosesOnItsOwn(std::function<void()> act) {
    bool timed_out = false;
    // Queued before the modal loop starts, this runs on that loop's first turns, when ShowModal is
    // already waiting.
    QTimer::singleShot(0, &form, act);
    // Without the guard a window that stays open would hang the whole test program. After 5
    // seconds it rejects the form to end the loop, and the flag tells that from a close of the
    // window's own. Being local, the timer stops when the method returns.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &form, [&] {
      timed_out = true;
      form.reject();
    });
    guard.start(5000);
    form.ShowModal();
    return !timed_out && !form.isVisible();
  }

  // Declared before the form, whose callback writes to it, so that it is built earlier and
  // destroyed later.
  std::vector<std::string> opened;
  TFormAbout form{[this](const std::string& address) { opened.push_back(address); }};
};

TEST_F(FormAboutTest, ShowsTheProgramAndItsAuthorsWithOnlyTheButtonTakingTheFocus) {
  EXPECT_EQ(form.windowTitle(), "О программе");
  EXPECT_EQ(form.size(), QSize(248, 255));
  EXPECT_EQ(Child<QLabel>("LabelProgName").text(), "KeshArborix");
  EXPECT_EQ(Child<QLabel>("LabelProgVer").text(), "Версия 1.8");
  EXPECT_EQ(Child<QLabel>("ImageProgIcon").pixmap().size(), QSize(32, 32));
  EXPECT_EQ(Child<TKeshLabel>("LabelAuthorName").text(), "Команда KeshArborix");
  EXPECT_TRUE(Child<TKeshHiLightButton>("ButtonOk").isDefault());
  for (QWidget* child : form.findChildren<QWidget*>()) {
    EXPECT_TRUE(child->objectName() == "ButtonOk" || child->focusPolicy() == Qt::NoFocus)
        << child->objectName().toStdString();
  }
}

TEST_F(FormAboutTest, TheCaptionTurnsVisiblyBoldAndTheLabelsShowTheirThreeSizes) {
  Show();
  auto& ok = Child<TKeshHiLightButton>("ButtonOk");
  // Measuring the drawn ink, rather than asking the font for its bold flag, fails when the matched
  // face has no visibly heavier form.
  const int regular = InkSize(ok.font(), ok.text()).width();
  SendEnter(ok);
  const int bold = InkSize(ok.font(), ok.text()).width();
  SendLeave(ok);
  EXPECT_GT(bold, regular);
  // The window's 11 px, the links' 13 px, the author's name's 15 px.
  const auto height = [&](const char* label) {
    // A capital and a letter with a descender span nearly the full height of the face, so the
    // sizes can be compared by their ink.
    return InkSize(Child<QLabel>(label).font(), QStringLiteral("Жу")).height();
  };
  EXPECT_LT(height("LabelAuthor"), height("UrlLabelAuthorPage"));
  EXPECT_EQ(height("UrlLabelAuthorPage"), height("MailLabelAuthorAddr"));
  EXPECT_LT(height("UrlLabelAuthorPage"), height("LabelAuthorName"));
}

TEST(FormAboutPlace, TheWindowIsCentredOverItsOwnerAtEveryShowing) {
  QWidget owner;
  owner.setGeometry(100, 80, 392, 373);
  owner.show();
  TFormAbout about([](const std::string&) {}, &owner);
  // The second place tells centring at every showing from centring once: the owner's centre moves
  // from (295, 266) to (495, 386).
  for (const QPoint& owner_at : {QPoint(100, 80), QPoint(300, 200)}) {
    owner.move(owner_at);
    QPoint centre;
    // The centre is read while the window is up, and accepting it then lets ShowModal return.
    QTimer::singleShot(0, &about, [&] {
      centre = about.geometry().center();
      about.accept();
    });
    about.ShowModal();
    EXPECT_EQ(centre, owner.geometry().center()) << owner_at.x();
  }
}

TEST_F(FormAboutTest, LinksOpenTheHomePageUnchangedAndTheAddressAsMail) {
  Show();
  QTest::mouseClick(&Child<TKeshUrlLabel>("UrlLabelAuthorPage"), Qt::LeftButton);
  QTest::mouseClick(&Child<TKeshMailLabel>("MailLabelAuthorAddr"), Qt::LeftButton);
  EXPECT_EQ(opened, (std::vector<std::string>{"http://kesharborix.example.org",
                                              "mailto:team@kesharborix.example.org"}));
}

TEST_F(FormAboutTest, LinkLabelsAreCentredInTheWindow) {
  for (const char* name : {"UrlLabelAuthorPage", "MailLabelAuthorAddr"}) {
    const QRect box = Child<QLabel>(name).geometry();
    // 124 is half the window's width of 248. One pixel of slack allows for the rounding of
    // QRect::center: a label 100 wide at x = 74 reports 123.
    EXPECT_LE(std::abs(box.center().x() - 124), 1) << name;
  }
}

TEST_F(FormAboutTest, EnterAndEscapeCloseTheWindow) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    EXPECT_TRUE(ClosesOnItsOwn([&] {
      // With the pointer over a link, the keys must still reach the window's own closing.
      SendEnter(Child<TKeshUrlLabel>("UrlLabelAuthorPage"));
      QTest::keyClick(&form, key);
    })) << key;
  }
}

// Minimised (as some window managers allow despite the hints), the window closes and the next
// showing comes up as usual.
TEST_F(FormAboutTest, MinimisingClosesTheWindow) {
  EXPECT_TRUE(ClosesOnItsOwn([&] { form.setWindowState(Qt::WindowMinimized); }));
  // The same form is shown again: a minimised state kept from the last showing would fail here.
  EXPECT_TRUE(ClosesOnItsOwn([&] {
    EXPECT_FALSE(form.isMinimized());
    form.accept();
  }));
}

TEST_F(FormAboutTest, OkButtonClosesTheWindow) {
  EXPECT_TRUE(
      ClosesOnItsOwn([&] { QTest::mouseClick(&Child<QPushButton>("ButtonOk"), Qt::LeftButton); }));
}

TEST_F(FormAboutTest, ShowingTheWindowAgainInstallsTheReactionsOnce) {
  auto& ok = Child<TKeshHiLightButton>("ButtonOk");
  auto& page = Child<TKeshUrlLabel>("UrlLabelAuthorPage");
  for (int showing = 1; showing <= 2; ++showing) {
    Show();
    SendEnter(ok);
    EXPECT_TRUE(ok.font().bold());
    SendLeave(ok);
    EXPECT_FALSE(ok.font().bold());
    SendEnter(page);
    EXPECT_TRUE(page.font().underline());
    QTest::mouseClick(&page, Qt::LeftButton);
    SendLeave(page);
    EXPECT_FALSE(page.font().underline());
    // The list is not cleared between showings, so reactions installed anew each time would open
    // twice on the second click and give 3 addresses instead of 2.
    EXPECT_EQ(opened.size(), static_cast<size_t>(showing));
    form.hide();
  }
}

}  // namespace
}  // namespace kesh
