#include "core/post_state.h"
#include "tests/support/boot_test.h"

namespace tavrel {
namespace {

using sim::Enter;
using uefi::ScanCode;

constexpr sim::Key Tab{u'\t'};

class BootMenu : public BootTest {
 protected:
  void AddOptions(uint16_t count) {
    for (uint16_t number = 1; number <= count; ++number) AddOption(number);
  }
  void OpenMenu() {
    SetTimeout(5);
    PowerOn();
    Press(ScanCode::F11);
    sim::RunFor(std::chrono::seconds{1});
    ASSERT_EQ(gPostStatus, PostStatus::BootMenu);
  }
  static void PressDown(int times) {
    for (int press = 0; press < times; ++press) Press(ScanCode::Down);
  }
};

TEST_F(BootMenu, BootsThePickAndComesBackUntilItIsLeft) {
  AddOption(0, Hidden);
  AddOptions(16);
  SetOrder({5});
  OpenMenu();
  Press(Enter);
  PressDown(20);
  Press(Enter);
  EXPECT_EQ(started_, (Numbers{1, 16}));
  EXPECT_EQ(gPostStatus, PostStatus::BootMenu);

  SetProgram(5, sim::MakeOperatingSystem());
  EXPECT_EQ(Press(ScanCode::Escape), sim::State::Booted);
  EXPECT_EQ(started_, (Numbers{1, 16}));
}

TEST_F(BootMenu, ItsButtonsBootTheDefaultOrEnterSetup) {
  AddOptions(2);
  SetOrder({2, 1});
  SetProgram(2, sim::MakeOperatingSystem());
  Boot([&] {
    OpenMenu();
    EXPECT_EQ(Press({Tab, Tab, Enter}), sim::State::Booted);
    EXPECT_EQ(started_, Numbers{});
  });
  OpenMenu();
  Press({Tab, Tab, Tab, Tab, Enter});
  EXPECT_EQ(gPostStatus, PostStatus::SetupRunning);
  EXPECT_EQ(started_, Numbers{});
}

TEST_F(BootMenu, OffersAResetWhenThereIsNothingToBoot) {
  OpenMenu();
  EXPECT_EQ(Press({Tab, Enter}), sim::State::Reset);
}

TEST_F(BootMenu, IsTextWithoutGraphics) {
  sim::SetDisplayModes({});
  AddOption(0, Hidden);
  AddOptions(11);
  const LoadOption wordy{.Attributes = Active, .Description = Must(String::From(u"A name of thirty characters!!!"))};
  sim::PutVariable(OptionVariable{OptionKind::Boot, 12}.Identity(), Must(SerializeLoadOption(wordy)));
  OpenMenu();
  const auto row = [](size_t number) { return sim::ConsoleRow(number).substr(17); };
  EXPECT_EQ(row(8), u"│            BBS MENU             │");
  EXPECT_EQ(row(10), u"│  Option 1                       │");
  EXPECT_EQ(row(17), u"│  Option 8                      ▼│");

  PressDown(12);
  EXPECT_EQ(row(10), u"│  Option 5                      ▲│");
  EXPECT_EQ(row(17), u"│  A name of thirty characte...   │");
  Press(ScanCode::Up);
  EXPECT_EQ(sim::ConsoleCell(20, 16).Attribute, 0x0F);
  // Escape boots the first entry on show, not the hidden option before it.
  Press({Enter, ScanCode::Escape});
  EXPECT_EQ(started_, (Numbers{11, 1}));
}

TEST_F(BootMenu, ACutNameKeepsNoBlankBeforeItsDots) {
  sim::SetDisplayModes({});
  AddOption(1);
  const LoadOption cut{.Attributes = Active, .Description = Must(String::From(u"Twenty-four characters!! and more"))};
  sim::PutVariable(OptionVariable{OptionKind::Boot, 1}.Identity(), Must(SerializeLoadOption(cut)));
  OpenMenu();
  EXPECT_EQ(sim::ConsoleRow(10).substr(17), u"│  Twenty-four characters!!...    │");
}

}  // namespace
}  // namespace tavrel
