/*
 * Checks which button of a message box accepts, and how its text scrolls, wraps and indents. Open
 * runs a box of its own inside a simulated action and returns while it waits, so a test can read
 * the visible lines between key presses; the answer is stored once the box has closed.
 */
#include "ui/dialogs/button_message_box.h"

#include "base/format.h"
#include "display/fonts/measure.h"
#include "tests/support/screen_text.h"
#include "tests/ui/dialogs/dialog_test.h"

namespace tavrel {
namespace {

using uefi::ScanCode;

class ButtonBox : public DialogTest {
 protected:
  void Open(const ButtonMessage& message) {
    Show([this, message] {
      ButtonMessageBox box;
      box_ = &box;
      Must(box.Initialize(message));
      Must(RunModal(box));
      accepted_ = box.Accepted();
    });
  }

  // Points to a local of the running action, so it is valid just while the box is open.
  ButtonMessageBox* box_ = nullptr;
  bool accepted_ = false;
};

TEST_F(ButtonBox, AcceptsOnlyByItsFirstButton) {
  const std::tuple<ButtonSet, std::vector<sim::Key>, bool> cases[] = {
      {ButtonSet::OkCancel, {sim::Enter}, false},
      {ButtonSet::OkCancel, {ScanCode::Left, sim::Enter}, true},
      {ButtonSet::YesNo, {u'\t', u'\t', sim::Enter}, false},
      {ButtonSet::UpdateCancel, {ScanCode::Left, ScanCode::Escape}, false},
      {ButtonSet::Ok, {ScanCode::Right, sim::Enter}, true},
  };
  for (const auto& [buttons, keys, accepted] : cases) {
    Show([&] { accepted_ = Must(ShowButtonMessageBox({.Title = u"Title", .Text = u"Sure?", .Buttons = buttons})); });
    for (const sim::Key key : keys) Press(key);
    // The action refers to this round's variables, so it has to end before the next round begins.
    ASSERT_EQ(sim::CurrentState(), sim::State::Returned);
    EXPECT_EQ(accepted_, accepted);
  }
  EXPECT_EQ(ShowButtonMessageBox({.Title = u"Title"}).Error(), Status::Unsupported);
}

TEST_F(ButtonBox, ScrollsALongTextToItsEndAndNoFurther) {
  String text;
  for (int line = 0; line < 30; ++line) Must(text.Append(Must(Format(u"%d\r\n", line))));
  Open({.Title = u"Title", .Text = text, .Buttons = ButtonSet::YesNo});
  for (int press = 0; press < 20; ++press) Press(ScanCode::Down);
  // Twelve lines fit, so the top line can go no further than 30 - 12 = 18, and the last two of the
  // twenty presses change nothing.
  EXPECT_TRUE(box_->VisibleLines().front() == u"18" && box_->VisibleLines().back() == u"29");
  MoveTo(box_->Bounds().Center());
  Wheel(-2);
  EXPECT_TRUE(box_->VisibleLines().front() == u"16");

  EXPECT_EQ(Click(FindText(u"Yes").value().Center()), sim::State::Returned);
  EXPECT_TRUE(accepted_);
}

TEST_F(ButtonBox, IndentsItemsAndKeepsWideLettersOnThePanel) {
  std::u16string text = u"1.";
  for (int word = 0; word < 300; ++word) text += u" WWWW";
  Open({.Title = u"Title", .Text = text, .Header = u"Version 2", .Indent = 4, .Buttons = ButtonSet::UpdateCancel});
  const auto lines = box_->VisibleLines();
  ASSERT_EQ(lines.size(), 8);
  // The text wraps after the item number, and the following line starts with the four spaces of
  // the indent.
  EXPECT_TRUE(lines[0].starts_with(u"1. W") && lines[1].starts_with(u"    W"));
  EXPECT_LT(GetStringPixelWidth(lines[1], {16, 16}), 430);
  Press(ScanCode::Escape);
}

}  // namespace
}  // namespace tavrel
