/*
 * Tests the page on which internet access is restricted by day and hour. The schedule is seven
 * 32-bit words, Sunday first, in which bit n stands for hour n. Each test stores a schedule, opens
 * the page, works the grid by pointer or keys, and leaves by OK or another way. What was accepted
 * shows only after setup has saved and reset.
 */
#include "protocols/guardel.h"

#include <functional>

#include "base/protocol.h"
#include "board/guardel/guardel.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

using enum uefi::ScanCode;
using sim::Enter;
constexpr char16_t Tab = u'\t';

using Days = std::array<uint32_t, 7>;
// The value 2 is bit 1, so the hour from 1 to 2 is set on Sunday, Monday and Tuesday.
constexpr Days OneOClockOnThreeDays{2, 2, 2};

class Guardel : public SetupTest {
 protected:
  void OpenPage(const Days& stored = {}) {
    // Has to be stored before setup opens, so that the page starts from it.
    sim::PutVariable(GuardelScheduleName, BytesOf(stored));
    OpenSetup();
    GoTo(u"Tools");
    Open(u"Guardel");
  }

  // -1 is the row of the hours, or the column of the names.
  static Point Place(int day, int hour) { return {126 + 37 * hour, 290 + 37 * day}; }
  static constexpr Point OkButton{300, 620};
  static constexpr Point CancelButton{700, 620};
  static bool IsOpen() { return ScreenShows(u"means internet access is restricted."); }

  static Days Saved() {
    EXPECT_EQ(SaveAndReset(), sim::State::Reset);
    const Bytes value = sim::VariableValue(GuardelScheduleName);
    EXPECT_EQ(value.size(), 28);
    return Must(ReadAt<Days>(value));
  }
};

TEST_F(Guardel, ClicksToggleCellsDaysAndHours) {
  OpenPage(OneOClockOnThreeDays);
  // A click on a header sets the hour on all days unless all have it already, and clears it then.
  // Hour 1 is set on three days, so the rest join them. Clicking hour 5 twice therefore clears it
  // even on Sunday, whose row was full: 0xFFFFFF becomes 0xFFFFDF.
  Click(Place(-1, 1));
  for (const int day : {0, 1, 1}) Click(Place(day, -1));
  for (const int hour : {5, 5, 23}) Click(Place(-1, hour));
  for (const int hour : {0, 23}) Click(Place(6, hour));
  for (const Point outside : {Place(-1, -1), Place(-2, 3), Place(7, 3), Place(3, 24), Place(3, -3)}) Click(outside);
  Click(OkButton);
  EXPECT_TRUE(ScreenShows(u"By schedule"));
  EXPECT_EQ(Saved(), (Days{0xFFFFDF, 0x800000, 0x800002, 0x800002, 0x800002, 0x800002, 3}));
}

TEST_F(Guardel, KeysGoRoundTheEdgesAndEnterFlipsAnHourDayByDay) {
  // The cursor starts on Sunday's name and skips the empty corner. Enter on a header flips each
  // day by itself, unlike a click: hour 1 goes off on Sunday to Tuesday and Saturday, and on for
  // the others.
  OpenPage(OneOClockOnThreeDays);
  Press({Up, Enter, Down, Down, Left, Enter});      // Saturday, and Monday at 23.
  Press({Right, Right, Right, Up, Up, Enter});      // The header of 1.
  Press({Left, Left, Up, Enter});                   // Saturday at 23.
  Press({Tab, Left, Tab, Tab, Down, Right, Down});  // The cursor waits while the buttons have the focus.
  Press({Enter, Tab, Enter});                       // Sunday at 0.
  EXPECT_EQ(Saved(), (Days{1, 0x800000, 0, 2, 2, 2, 0x7FFFFD}));
}

TEST_F(Guardel, EveryOtherWayOutChangesNothing) {
  const std::function<void()> ways[] = {[] { Press(Escape); }, [] { Press({Tab, Tab, Enter}); },
                                        [] { Click(CancelButton); }, [] { RightClick(Place(2, 2)); }};
  OpenPage(OneOClockOnThreeDays);
  for (const auto& leave : ways) {
    // Enter changes Sunday's row, so each way out has something to throw away.
    Press(Enter);
    ASSERT_TRUE(IsOpen());
    leave();
    ASSERT_FALSE(IsOpen());
    Open(u"Guardel");
  }
  Press({Tab, Enter});
  EXPECT_EQ(Saved(), OneOClockOnThreeDays);
}

TEST_F(Guardel, TheTooltipStaysInsideTheGrid) {
  OpenPage();
  MoveTo(Place(4, 11));
  const Rect below = FindText(u"Thu ,  11 AM ~ 12 PM.").value();
  EXPECT_TRUE(below.X > Place(4, 11).X && below.Y > Place(4, 11).Y);
  // Near the lower right corner the tooltip has to change to the other side of the pointer.
  MoveTo(Place(5, 23));
  const Rect above = FindText(u"Fri ,  23 PM ~ 00 AM.").value();
  EXPECT_TRUE(above.Right() < Place(5, 23).X && above.Bottom() < Place(5, 23).Y);
  MoveTo(Place(7, 23));
  EXPECT_FALSE(ScreenShows(u"23 PM"));
}

TEST_F(Guardel, WithoutAWorkingCopyOkIsAnError) {
  StartDriver();
  InstallGuardelProtocol();
  Status outcome = Status::Success;
  sim::Start([&] { outcome = LocateProtocol<GuardelProtocol>()->ShowPage(nullptr); });
  sim::Settle();
  Press({Enter, Tab, Enter});
  EXPECT_TRUE(ScreenShows(u"could not be changed"));
  Press(Enter);
  EXPECT_EQ(outcome, Status::Unsupported);
}

}  // namespace
}  // namespace tavrel
