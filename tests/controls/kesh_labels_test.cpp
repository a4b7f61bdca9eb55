/*
 * Checks the labels that act on the pointer: link labels that underline themselves and open an
 * address, and the plain label that only calls its handlers. Addresses go to a list in the fixture
 * through the opener, so nothing is really opened. As with the buttons, handlers assigned before
 * the first paint follow a link's own reactions and later ones replace them, so most of the work
 * lies in the order of assigning, painting and sending events.
 */
#include "controls/kesh_labels.h"

#include <gtest/gtest.h>
#include <QtTest/QTest>

#include <memory>
#include <string>
#include <vector>

#include "controls/view_test_support.h"

namespace kesh {
namespace {

using test::Paint;
using test::SendEnter;
using test::SendLeave;

class KeshLabelTest : public ::testing::Test {
 protected:
  // A link label of the kind, with a caption wide enough to click, opening into `opened`.
  template <class Label>
  std::unique_ptr<Label> Link(const char* caption) {
    auto label = std::make_unique<Label>(caption);
    // The label is in no layout, so it gets a fixed size that the middle, where mouseClick presses
    // by default, falls well within.
    label->resize(200, 20);
    // The opener captures the fixture, so the label must not outlive the test; the tests keep it
    // in a local.
    label->SetOpener([this](const std::string& address) { opened.push_back(address); });
    return label;
  }

  std::vector<std::string> opened;
};

// A caption and the exact address that the opener must receive for it; mail picks the kind of
// label.
struct AddressCase {
  bool mail;
  const char* caption;
  const char* address;
};

// Joins the fixture, for Link and its list, with the parameter of each case.
class LinkAddressTest : public KeshLabelTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(LinkAddressTest, ClickOpensTheCaptionWithItsPrefixOnlyWhenItHoldsNoColon) {
  const AddressCase& c = GetParam();
  // Held by the base class, so that both kinds go through the same click below.
  std::unique_ptr<TKeshLinkLabel> label;
  if (c.mail)
    label = Link<TKeshMailLabel>(c.caption);
  else
    label = Link<TKeshUrlLabel>(c.caption);
  Paint(*label);
  QTest::mouseClick(label.get(), Qt::LeftButton);
  // Comparing the whole list also catches an address opened twice.
  EXPECT_EQ(opened, std::vector<std::string>{c.address});
}

// The colon alone decides, not a known scheme: example.org:8080/path has one before its port and
// opens as it stands, while the caption with a name and angle brackets has none and gets mailto:
// in front of all of it.
INSTANTIATE_TEST_SUITE_P(
    Captions, LinkAddressTest,
    ::testing::Values(
        AddressCase{false, "kesharborix.example.org/help/index.html",
                    "http://kesharborix.example.org/help/index.html"},
        AddressCase{false, "http://kesharborix.example.org", "http://kesharborix.example.org"},
        AddressCase{false, "https://example.org/a", "https://example.org/a"},
        AddressCase{false, "ftp://example.org", "ftp://example.org"},
        AddressCase{false, "example.org:8080/path", "example.org:8080/path"},
        AddressCase{true, "team@kesharborix.example.org", "mailto:team@kesharborix.example.org"},
        AddressCase{true, "mailto:team@kesharborix.example.org",
                    "mailto:team@kesharborix.example.org"},
        AddressCase{true, "Команда <team@example.org>", "mailto:Команда <team@example.org>"}));

TEST_F(KeshLabelTest, LinkIsBlueAndUnderlinedWithTheHandCursorWhileThePointerIsOverIt) {
  auto label = Link<TKeshUrlLabel>("example.org");
  // The colour is there before any paint, unlike the reactions, which are tested after one.
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  Paint(*label);
  SendEnter(*label);
  EXPECT_TRUE(label->font().underline());
  EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
  SendLeave(*label);
  EXPECT_FALSE(label->font().underline());
  EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(KeshLabelTest, HandlersAssignedBeforeTheFirstPaintRunAfterTheOwnReaction) {
  auto label = Link<TKeshMailLabel>("team@example.org");
  std::vector<std::string> calls;
  auto recorder = [&](const std::string& event) {
    // The event name is captured by value because the parameter is gone by the time the handler
    // runs; the label and the lists outlast the calls and are captured by reference.
    return [&, event](QWidget* sender) {
      calls.push_back(event + (sender == label.get() ? "" : " from another sender") +
                      (sender->font().underline() ? " underlined" : " plain") + " opened " +
                      std::to_string(opened.size()));
    };
  };
  label->SetOnMouseEnter(recorder("enter"));
  label->SetOnMouseLeave(recorder("leave"));
  label->SetOnClick(recorder("click"));
  Paint(*label);
  SendEnter(*label);
  QTest::mouseClick(label.get(), Qt::LeftButton);
  SendLeave(*label);
  // The click records one opened address, so the link opens before the assigned handler runs, just
  // as the underline is set before the enter handler and cleared before the leave handler.
  EXPECT_EQ(calls, (std::vector<std::string>{"enter underlined opened 0",
                                             "click underlined opened 1", "leave plain opened 1"}));
}

TEST_F(KeshLabelTest, HandlersAssignedAfterTheFirstPaintReplaceTheOwnReactions) {
  auto label = Link<TKeshUrlLabel>("example.org");
  Paint(*label);
  int calls = 0;
  label->SetOnMouseEnter([&](QWidget*) { ++calls; });
  label->SetOnClick([&](QWidget*) { ++calls; });
  SendEnter(*label);
  QTest::mouseClick(label.get(), Qt::LeftButton);
  // One call for the enter and one for the click. The checks after it show that the own reactions
  // did not run as well: no underline, no hand cursor, no address.
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(label->font().underline());
  EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(opened.empty());
}

TEST_F(KeshLabelTest, LinkWithItsFlagOffOnlyChainsTheClickButStillReactsToThePointer) {
  auto url = Link<TKeshUrlLabel>("example.org");
  auto mail = Link<TKeshMailLabel>("team@example.org");
  // The flag governs the opening only; the handler and the pointer reactions must go on working.
  url->SetGoToUrlOnClick(false);
  mail->SetMailOnClick(false);
  int clicks = 0;
  // The two pointers differ in type, so the list names the base class they share.
  for (TKeshLinkLabel* label : std::vector<TKeshLinkLabel*>{url.get(), mail.get()}) {
    label->SetOnClick([&](QWidget*) { ++clicks; });
    Paint(*label);
    QTest::mouseClick(label, Qt::LeftButton);
    SendEnter(*label);
    EXPECT_TRUE(label->font().underline());
    EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
  }
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(opened.empty());
}

TEST_F(KeshLabelTest, AnUnderlinedFontLosesItsUnderlineOnTheFirstLeave) {
  auto label = Link<TKeshMailLabel>("team@example.org");
  QFont underlined = label->font();
  underlined.setUnderline(true);
  label->setFont(underlined);
  Paint(*label);
  SendLeave(*label);
  // The underline is cleared outright, not put back to what the font had before the pointer came.
  EXPECT_FALSE(label->font().underline());
}

TEST_F(KeshLabelTest, PlainLabelOnlyCallsItsHandlersAndClicksOnlyWhenReleasedOverIt) {
  TKeshLabel label("Написал сию программу:");
  label.resize(200, 20);
  std::vector<std::string> calls;
  label.SetOnMouseEnter([&](QWidget*) { calls.push_back("enter"); });
  label.SetOnMouseLeave([&](QWidget*) { calls.push_back("leave"); });
  label.SetOnClick([&](QWidget*) { calls.push_back("click"); });
  Paint(label);
  SendEnter(label);
  QTest::mouseClick(&label, Qt::LeftButton);
  // The right button must add no click.
  QTest::mouseClick(&label, Qt::RightButton);
  QTest::mousePress(&label, Qt::LeftButton);
  // The label is 200 wide, so a release at x = 300 lies outside it and the press before it comes
  // to nothing.
  QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(300, 10));
  SendLeave(label);
  // A single click stands for the first left one; the right click and the release outside leave no
  // trace.
  EXPECT_EQ(calls, (std::vector<std::string>{"enter", "click", "leave"}));
  EXPECT_FALSE(label.font().underline());
  EXPECT_EQ(label.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace kesh
