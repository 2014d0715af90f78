/*
 * Tests how ticked memory timings become setup values. The first tests call the conversion
 * directly and compare the whole setup variable byte by byte, so that a stray write shows. The
 * later ones tick cells on the page, where a row holds one tick and the ticks belong to one slot.
 * OK asks for confirmation and writes to setup's working copy, and the tests then save, reset and
 * read the stored variable.
 */
#include "protocols/memtuna.h"

#include <map>

#include "base/protocol.h"
#include "board/memtuna/setup_timings.h"
#include "tests/support/setup_test.h"

namespace tavrel {
namespace {

using sim::Enter;
constexpr char16_t Tab = u'\t';

// Fills the variable with one byte value first. Whatever still holds that value afterwards was
// left alone.
Bytes Applied(const TickedTimings& timings, uint8_t highestCode, uint8_t fill) {
  auto setup = Must(ReadAt<SetupVariable>(Bytes(sizeof(SetupVariable), fill)));
  ApplyDramTimings(setup, timings, highestCode);
  return {BytesOf(setup).begin(), BytesOf(setup).end()};
}

TEST(MemtunaTimings, AFrequencyBecomesARatioAndABaseClock) {
  // Both equal the fill, so in the table they mean that the field was not written.
  constexpr uint8_t Ratio = 0xEE;
  constexpr uint16_t Clock = 0xEEEE;
  const struct {
    uint16_t Megahertz;
    uint8_t HighestCode, Ratio;
    uint16_t Clock;
  } cases[] = {{800, 15, 1, 0},      {2400, 13, 13, 0},        {2400, 10, Ratio, 0},    {2666, 15, 15, 0},
               {2600, 15, 11, 1220}, {2600, 14, Ratio, Clock}, {3200, 15, 15, 1200},    {3200, 13, Ratio, Clock},
               {3050, 20, 13, 1272}, {1600, 0, Ratio, 0},      {2401, 15, Ratio, Clock}};
  for (const auto& row : cases) {
    // Byte 142 is the ratio, 274 the base clock. Byte 228 is cleared in all cases, even for 2401,
    // which matches no frequency and leaves the other two as they were.
    Bytes expected(sizeof(SetupVariable), 0xEE);
    expected[142] = row.Ratio;
    expected[228] = 0;
    WriteAt(expected, 274, row.Clock);
    EXPECT_EQ(Applied({row.Megahertz}, row.HighestCode, 0xEE), expected) << row.Megahertz;
  }
}

TEST(MemtunaTimings, EachRaisedClockGivesItsFrequency) {
  const std::map<int, int> ratios{{11, 2133}, {12, 2200}, {13, 2400}, {15, 2666}};
  for (const uint16_t wanted : {2600, 2800, 2933, 3000, 3050, 3100, 3150, 3200, 3250, 3300, 3350, 3400, 3450, 3500}) {
    SetupVariable setup{};
    ApplyDramTimings(setup, {wanted}, 15);
    // Ratio 15 with a clock of 1200 gives 2666 * 1.2 = 3199.2 for a wanted 3200, within the 4 MHz
    // allowed. A ratio that is not in the map throws and fails the test.
    EXPECT_NEAR(ratios.at(setup.DramRatio) * setup.BaseClock / 1000.0, wanted, 4);
  }
}

TEST(MemtunaTimings, TimingsStayWithinTheirLimits) {
  const struct {
    size_t Row, Offset;
    uint16_t Lowest, Highest;
  } limits[] = {{2, 144, 4, 31}, {3, 145, 5, 31}, {4, 146, 5, 31},  {5, 147, 10, 63}, {6, 149, 15, 1023},
                {7, 151, 4, 7},  {8, 152, 4, 7},  {9, 156, 10, 63}, {10, 163, 4, 8}};
  for (const auto& [row, offset, lowest, highest] : limits) {
    // A value below the limits, one just inside and one above. For row 6 these are 2, 16 and 2000,
    // which are written as 15, 16 and 1023.
    for (const auto [value, written] : {std::array<int, 2>{2, lowest}, {lowest + 1, lowest + 1}, {2000, highest}}) {
      TickedTimings timings;
      timings[row] = value;
      Bytes expected(sizeof(SetupVariable));
      // Writes two bytes even where the field has one. The high byte is zero then and equals the
      // fill, which is why this test fills with 0.
      WriteAt(expected, offset, static_cast<uint16_t>(written));
      EXPECT_EQ(Applied(timings, 15, 0), expected) << "row " << row;
    }
  }
}

class Memtuna : public SetupTest {
 protected:
  void GoToEntry() {
    OpenSetup();
    GoTo(u"Tuning", {u"DRAM Configuration"});
  }
  void OpenPage() {
    GoToEntry();
    Open(u"Memtuna");
  }

  // Coordinates are relative to the page's corner at 240, 117. Cell(0, 10), for example, is at
  // 360, 617 on the screen.
  static Point At(int x, int y) { return Point{240, 117} + Point{x, y}; }
  static Point Cell(int group, int row) { return At(120 + 90 * group, 220 + 28 * row); }
  static Point Header(int group) { return At(120 + 90 * group, 195); }
  static void ClickOk() { Click(At(490, 555)); }

  static SetupVariable ConfirmAndSave() {
    AnswerYes();
    EXPECT_EQ(SaveAndReset(), sim::State::Reset);
    return StoredSetup();
  }
};

TEST_F(Memtuna, AColumnIsWrittenWithoutItsEmptyCell) {
  OpenPage();
  Click(Cell(0, 10));
  // The header ticks the whole column and so takes row 10 from group 0. Its own cell in that row
  // is empty, hence the 0 for CasToCasDelayLong.
  Click(Header(3));
  ClickOk();
  EXPECT_TRUE(ScreenShows(u">>> MHz = 3200"));
  Press(Enter);  // Cancel, which keeps the page and its ticks.
  ClickOk();
  const SetupVariable setup = ConfirmAndSave();
  EXPECT_EQ(setup.DramRatio, 15);
  // The plus makes a copy, because EXPECT_EQ takes references and a field of a packed layout
  // cannot be bound to one.
  EXPECT_EQ(+setup.BaseClock, 1200);
  EXPECT_EQ(+setup.DramVoltage, 1350);
  EXPECT_EQ(+setup.Timings.RefreshCycleTime, 416);
  EXPECT_EQ(setup.Timings.RasToRasDelayLong, 7);
  EXPECT_EQ(setup.Timings.CasToCasDelayLong, 0);
}

TEST_F(Memtuna, TicksAreOneToARowAndOfOneSlot) {
  OpenPage();
  Click(Cell(0, 5));
  // Opens the list of slots, from which the click at 60, 130 takes the second.
  Click(At(60, 35));
  EXPECT_TRUE(ScreenShows(u"Slot B1"));
  Click(At(60, 130));
  Click(Cell(1, 2));  // Clears the other slot's.
  Click(Cell(2, 2));  // The row is taken.
  // The first two clicks tick a cell and clear it again. That frees the row, so the third can tick
  // another group.
  for (const int group : {1, 1, 2}) Click(Cell(group, 3));
  Click(Cell(3, 10));  // Empty.
  ClickOk();
  const DramTimings timings = ConfirmAndSave().Timings;
  EXPECT_TRUE(SameBytes(BytesOf(timings), BytesOf(DramTimings{.CasLatency = 13, .RasToCasDelay = 15})));
}

TEST_F(Memtuna, KeysReachEverything) {
  setup_.Scenario += "memory.modules = xmp, plain\n";
  OpenPage();
  Press(u'+');
  // The open list covers this text, so its absence shows that the list is open.
  EXPECT_FALSE(ScreenShows(u"XMP 2.0"));
  Press(ScanCode::Escape);
  EXPECT_TRUE(ScreenShows(u"XMP 2.0"));
  Press({ScanCode::Down, Tab, Enter, Enter});  // The other slot; a column on and off again.
  // Ticks a frequency, which comes out as ratio 11. The next keys tick a CAS latency in another
  // column and go on to OK.
  Press({ScanCode::Down, ScanCode::Right, ScanCode::Right, ScanCode::Right, Enter});
  Press({ScanCode::Up, ScanCode::Left, ScanCode::Down, ScanCode::Down, ScanCode::Down, Enter, Tab, Enter});
  const SetupVariable setup = ConfirmAndSave();
  EXPECT_EQ(setup.DramRatio, 11);
  EXPECT_TRUE(SameBytes(BytesOf(setup.Timings), BytesOf(DramTimings{.CasLatency = 13})));
}

TEST_F(Memtuna, KeysThatLeadElsewhereCloseTheSlotList) {
  setup_.Scenario += "memory.modules = xmp, plain\n";
  OpenPage();
  Press({u'+', ScanCode::Right});
  EXPECT_TRUE(ScreenShows(u"XMP 2.0"));  // Back on the slot that was chosen.
  Press({u'+', Tab, Enter});             // On to the column headers, where Enter ticks a column.
  Press({Tab, Tab, Enter});
  EXPECT_TRUE(ScreenShows(u">>> MHz = "));
}

TEST_F(Memtuna, ShowsItsBalloonAndLeavesWithoutATrace) {
  constexpr StringView Advice = u"Click OK to confirm";
  OpenPage();
  const SetupVariable before = StoredSetup();
  MoveTo(At(100, 555));
  EXPECT_TRUE(ScreenShows(Advice));
  // Even a key without a function takes the balloon away.
  Press(u'x');
  EXPECT_FALSE(ScreenShows(Advice));
  Click(Header(0));
  // Leaves with a whole column ticked, and nothing of it may reach the stored setup.
  RightClick(Header(0));
  EXPECT_FALSE(ScreenShows(u"Module Size"));
  SaveAndReset();
  EXPECT_TRUE(SameBytes(BytesOf(StoredSetup()), BytesOf(before)));
}

TEST_F(Memtuna, ListsOnlyFilledSlotsAndNoMoreThanItHasRoomFor) {
  GoToEntry();
  static const MemtunaModuleData nameless{};
  // Static, because the driver's protocol keeps pointers to them after the test body ends.
  static std::array<MemtunaSlot, 255> slots;
  // Fills the odd indices only. The list has room for eight, so it ends with index 15 and leaves
  // out 17, while B1 at index 2 is empty.
  for (size_t index = 1; index < slots.size(); index += 2) slots[index] = {.Present = 1, .Module = &nameless};
  // The data is exchanged after setup has started the driver but before the page opens and reads
  // it.
  auto* driver = LocateProtocol<MemtunaDataProtocol>();
  driver->Slots = slots.data();
  driver->SlotCount = slots.size();
  Open(u"Memtuna");
  Press(u'-');
  for (const StringView name : {u"Slot A2", u"Slot D2", u"Slot 15"}) EXPECT_TRUE(ScreenShows(name));
  for (const StringView name : {u"Slot B1", u"Slot 17"}) EXPECT_FALSE(ScreenShows(name));
}

TEST_F(Memtuna, WithoutDataItIsEmptyAndOkClosesIt) {
  setup_.Scenario += "memory.smbus_stuck = yes\n";
  OpenPage();
  Click(Cell(0, 0));
  Press({u'+', Enter, ScanCode::Down, ScanCode::Right, ScanCode::Down, Enter});
  EXPECT_TRUE(ScreenShows(u"Module Size"));
  // With nothing ticked, OK closes the page without asking.
  Press({Tab, Enter});
  EXPECT_FALSE(ScreenShows(u"Module Size"));
}

TEST_F(Memtuna, AWorkingCopyThatCannotBeReadIsAnError) {
  OpenSetup();
  // Called from the test and not from the page, so the failure comes back as a status.
  EXPECT_EQ(WriteDramTimingsToSetup({2133}), Status::Unsupported);
}

}  // namespace
}  // namespace tavrel
