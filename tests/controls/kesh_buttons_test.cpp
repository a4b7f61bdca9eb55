/*
 * Checks how the buttons react to the pointer entering and leaving, and how handlers from outside
 * combine with that. The first paint is the turning point: the highlight button reacts from then
 * on, a handler assigned earlier runs after its own reaction, and one assigned later takes that
 * reaction's place. The order of Paint, the setters and the events is therefore what each test is
 * about.
 */
#include "controls/kesh_buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/view_test_support.h"

namespace kesh {
namespace {

using test::Paint;
using test::SendEnter;
using test::SendLeave;

class KeshButtonTest : public ::testing::Test {
 protected:
  // Records each call of a handler, with the sender and whether its caption was bold then.
  NotifyEvent Recorder(const std::string& event) {
    return [this, event](QWidget* sender) {
      // The font is read during the call, so the record shows whether the button's own reaction
      // had already run.
      calls.push_back(event + (sender->font().bold() ? " bold" : " plain") +
                      (sender == &button ? "" : " from another sender"));
    };
  }

  TKeshHiLightButton button{"OK"};
  std::vector<std::string> calls;
};

TEST_F(KeshButtonTest, HighlightButtonTurnsBoldWhileThePointerIsOverIt) {
  Paint(button);
  SendEnter(button);
  EXPECT_TRUE(button.font().bold());
  SendLeave(button);
  EXPECT_FALSE(button.font().bold());
  SendEnter(button);
  EXPECT_TRUE(button.font().bold());
}

TEST_F(KeshButtonTest, ReactsOnlyFromItsFirstPaintOn) {
  SendEnter(button);
  EXPECT_FALSE(button.font().bold());
  // Brings the events back into balance before the paint, so that the next enter is a fresh one.
  SendLeave(button);
  Paint(button);
  SendEnter(button);
  EXPECT_TRUE(button.font().bold());
}

TEST_F(KeshButtonTest, HandlersAssignedBeforeTheFirstPaintRunAfterTheOwnReaction) {
  button.SetOnMouseEnter(Recorder("enter"));
  button.SetOnMouseLeave(Recorder("leave"));
  Paint(button);
  Paint(button);  // a later paint installs nothing again
  SendEnter(button);
  SendLeave(button);
  EXPECT_EQ(calls, (std::vector<std::string>{"enter bold", "leave plain"}));
}

TEST_F(KeshButtonTest, HandlerAssignedAfterTheFirstPaintReplacesTheOwnReaction) {
  Paint(button);
  button.SetOnMouseEnter(Recorder("enter"));
  SendEnter(button);
  EXPECT_FALSE(button.font().bold());
  SendLeave(button);
  // No leave handler was assigned, so the leave adds nothing here.
  EXPECT_EQ(calls, (std::vector<std::string>{"enter plain"}));
}

TEST_F(KeshButtonTest, AFontThatWasBoldLosesBoldOnTheFirstLeave) {
  QFont bold = button.font();
  bold.setBold(true);
  button.setFont(bold);
  Paint(button);
  SendLeave(button);
  // Leaving clears bold outright instead of restoring the font the button had before.
  EXPECT_FALSE(button.font().bold());
}

TEST_F(KeshButtonTest, PlainButtonOnlyCallsItsHandlers) {
  TKeshButton plain("Plain");
  int entered = 0;
  int left = 0;
  Paint(plain);
  SendEnter(plain);  // no handler yet: nothing happens
  // The comparison adds 1 only when the sender is the button itself, so a wrong sender shows up as
  // a missing count.
  plain.SetOnMouseEnter([&](QWidget* sender) { entered += sender == &plain; });
  plain.SetOnMouseLeave([&](QWidget* sender) { left += sender == &plain; });
  Paint(plain);
  SendEnter(plain);
  SendLeave(plain);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
  EXPECT_FALSE(plain.font().bold());
}

}  // namespace
}  // namespace kesh
