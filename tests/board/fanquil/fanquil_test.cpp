/*
 * Tests the fan page from the inside out: first the curve with its limits, then the choices of a
 * fan and of all fans together, then the table of focus moves, and last the whole page by keys and
 * pointer. The curve works in degrees and percent, but dragging and zones go through FanLayout,
 * which follows gScreenClass. On the page a choice is edited, then applied to setup's working
 * copy, and becomes permanent only when setup saves. The page tests therefore close the page,
 * save, reset and compare the stored variable.
 */
#include "board/fanquil/fanquil.h"

#include "board/fanquil/focus.h"
#include "board/fanquil/layout.h"
#include "tests/support/setup_test.h"
#include "ui/graphics_session.h"

namespace tavrel {
namespace {

using enum uefi::ScanCode;
using sim::Enter;
using testing::ElementsAre;

// The first two ranges are forbidden ones: temperatures of 0 to 29 and duties of 0 to 19. The last
// two numbers bound the temperature at which the curve reaches full speed.
constexpr CurveLimits Cpu{{0, 29}, {0, 19}, 60, 80};
// Duty 0 lies outside the forbidden range here, so a chassis fan may stop, but may not turn at 1
// to 19 percent.
constexpr CurveLimits Chassis{{0, 29}, {1, 19}, 60, 80};

// The graph's origin is its lower left corner and pixels count downwards, which is why the duty is
// subtracted.
Point PixelOf(int temperature, int duty) {
  const FanGraphLayout& graph = FanLayout->Graph;
  return graph.Origin() + Point{temperature * graph.PerDegree() - 1, 1 - duty * graph.PerPercent()};
}

// Points keep 5 degrees apart, while their duties may be equal. A step into forbidden duties has
// to leave them: for a chassis fan 20 - 1 = 19 goes on to 0, 0 + 1 goes to 20, and 2 - 1 = 1 goes
// back up to 20. The processor's fan has nothing below the range and stays at 20.
TEST(FanCurves, AStepKeepsToTheLimits) {
  const struct {
    const char* Name;
    const CurveLimits& Limits;
    // A curve has five temperatures but four duties, as the duty of the last point is fixed at
    // 100.
    FanCurve Start;
    int Point, Degrees, Percent;
    std::pair<int, int> Expected;
  } cases[] = {
      {"a degree", Cpu, {{40, 50, 60, 70, 80}, {30, 40, 50, 60}}, 1, -1, 0, {49, 40}},
      {"a percent", Cpu, {{40, 50, 60, 70, 80}, {30, 40, 50, 60}}, 3, 0, 1, {70, 61}},
      {"near the next", Cpu, {{45, 50, 60, 70, 80}, {30, 40, 50, 60}}, 0, 1, 0, {45, 30}},
      {"near the previous", Cpu, {{45, 50, 60, 70, 80}, {30, 40, 50, 60}}, 1, -1, 0, {50, 40}},
      {"level with the previous", Cpu, {{40, 50, 60, 70, 80}, {30, 40, 50, 50}}, 3, 0, -1, {70, 50}},
      {"level with the next", Cpu, {{40, 50, 60, 70, 80}, {30, 40, 50, 50}}, 2, 0, 1, {60, 50}},
      {"at the top", Cpu, {{40, 50, 60, 70, 80}, {30, 40, 50, 100}}, 3, 0, 1, {70, 100}},
      {"too cool", Cpu, {{30, 50, 60, 70, 80}, {30, 40, 50, 60}}, 0, -1, 0, {30, 30}},
      {"the processor's fan turns", Cpu, {{40, 50, 60, 70, 80}, {20, 40, 50, 60}}, 0, 0, -1, {40, 20}},
      {"a chassis fan stops", Chassis, {{40, 50, 60, 70, 80}, {20, 40, 50, 60}}, 0, 0, -1, {40, 0}},
      {"and starts", Chassis, {{40, 50, 60, 70, 80}, {0, 40, 50, 60}}, 0, 0, 1, {40, 20}},
      {"the run's first value", Chassis, {{40, 50, 60, 70, 80}, {2, 40, 50, 60}}, 0, 0, -1, {40, 20}},
      {"full speed at the latest", Cpu, {{40, 50, 60, 70, 80}, {30, 40, 50, 60}}, 4, 1, 0, {80, 100}},
      {"and at the earliest", Cpu, {{30, 35, 40, 45, 60}, {30, 40, 50, 60}}, 4, -1, 0, {60, 100}},
      {"disorder stays on the graph", Cpu, {{255, 255, 255, 255, 0}, {255, 0, 0, 0}}, 4, 1, 0, {100, 100}},
  };
  // The result of a step has to be the same whatever the size of the graph.
  for (const ScreenClass screen : {ScreenClass::Basic, ScreenClass::FullHd}) {
    gScreenClass = screen;
    for (const auto& row : cases) {
      Curve curve{row.Start};
      curve.Step(row.Point, row.Degrees, row.Percent, row.Limits);
      EXPECT_EQ(std::pair(curve.Temperature(row.Point), curve.Duty(row.Point)), row.Expected) << row.Name;
    }
  }
}

TEST(FanCurves, NoDraggingSpoilsACurve) {
  for (const ScreenClass screen : {ScreenClass::Basic, ScreenClass::FullHd}) {
    gScreenClass = screen;
    Curve curve{{{50, 60, 70, 75, 80}, {65, 70, 75, 80}}};
    // A negative inset grows the area by 50 pixels on each side, so many of the targets lie off
    // the graph.
    const Rect reach = FanLayout->Graph.CurveArea().Inset(-50);
    for (int step = 0; step < 5'000; ++step) {
      // Scatters points and targets but repeats exactly from run to run: step 10 moves point 100 /
      // 7 % 5 = 4. The curve is not reset, so each drag starts from the outcome of those before.
      curve.Drag(step * step / 7 % 5, reach.Origin() + Point{step * 7919 % reach.Width, step * 6007 % reach.Height},
                 Chassis);
      ASSERT_GE(curve.Temperature(0), 30);
      ASSERT_THAT(curve.Temperature(4), testing::AllOf(testing::Ge(60), testing::Le(80)));
      for (int point = 0; point < Curve::LastPoint; ++point) {
        ASSERT_GE(curve.Temperature(point + 1), curve.Temperature(point) + 5);
        ASSERT_GE(curve.Duty(point + 1), curve.Duty(point));
        // Holds for a duty of 0 as well as for 20 and above.
        ASSERT_FALSE(Chassis.Duties.Contains(curve.Duty(point)));
      }
    }
  }
}

TEST(FanCurves, ZonesShowWhereAPointCanGo) {
  const Curve curve{{{40, 50, 60, 70, 80}, {30, 40, 50, 60}}};
  // The numbers fit 5 pixels to a degree and 3 to a percent. Point 0 may go from 30 to 50 - 5 = 45
  // degrees, so X is 150 and the width 75. Its duties run from 20 to 40, so Y is 300 - 120 = 180
  // and the height 60 + 3 = 63.
  EXPECT_THAT(curve.AllowedZones(0, Cpu), ElementsAre(Rect{150, 180, 75, 63}, Rect{}, Rect{}));
  // The third zone is the strip for a stopped fan. Point 2 has none below, because its duty cannot
  // fall under the 40 of the point before it.
  EXPECT_THAT(curve.AllowedZones(0, Chassis), ElementsAre(Rect{150, 180, 75, 63}, Rect{}, Rect{150, 297, 75, 3}));
  EXPECT_THAT(curve.AllowedZones(2, Chassis), ElementsAre(Rect{275, 120, 50, 63}, Rect{}, Rect{}));
  EXPECT_THAT(curve.AllowedZones(4, Cpu), ElementsAre(Rect{375, 0, 25, 3}, Rect{}, Rect{}));
}

TEST(FanEntries, AWildChoiceIsShownWithinRangeAndIsNoChange) {
  // Neither number names a choice. Revert brings both into range for display, and the entry must
  // not count as changed for that, or the page would ask about an edit nobody made.
  FanState entry{.HasSources = true, .Applied = {FanMode{9}, FanSource{7}}};
  entry.Revert();
  EXPECT_EQ(entry.Edited.Mode, FanMode::FullSpeed);
  EXPECT_EQ(entry.Edited.Source, FanSource::Mainboard);
  EXPECT_FALSE(entry.IsChanged());
}

TEST(FanEntries, AllFansWithoutASourceLeaveEachItsOwn) {
  const FanDescriptor fan{};
  FanList fans;
  fans[1] = {.Fan = &fan,
             .HasSources = true,
             .Edited = {FanMode::FullSpeed, FanSource::Mainboard},
             .Applied = {FanMode::FullSpeed, FanSource::Cpu}};
  // Entry 0 stands for all fans, and its source is left unset. Applying it gives fan 1 the mode,
  // while the source goes back to the applied Cpu: the unsaved choice of Mainboard is dropped, so
  // nothing is left changed.
  fans[0].Edited.Mode = FanMode::Silent;
  fans.Apply(0);
  EXPECT_EQ(fans[1].Applied.Mode, FanMode::Silent);
  EXPECT_EQ(fans[1].Applied.Source, FanSource::Cpu);
  EXPECT_FALSE(fans[1].IsChanged());
}

TEST(FanFocus, ArrowsSkipWhatIsNotThere) {
  using enum FanArea;
  using Key = ControlActionCode;
  static constexpr FanDescriptor Fan{};
  // An entry without a fan stands for all of them. If changed is set, Applied keeps its defaults
  // and so differs from Edited.
  const auto entry = [](const FanDescriptor* fan, bool sources, std::optional<FanMode> mode, bool changed) {
    FanState state{.Fan = fan, .HasSources = sources, .Edited = {.Mode = mode}, .Custom = Curve{FanCurve{}}};
    if (!changed) state.Applied = state.Edited;
    return state;
  };
  const FanState all = entry(nullptr, true, {}, false);
  const FanState allSilent = entry(nullptr, true, FanMode::Silent, true);
  const FanState cpu = entry(&Fan, false, FanMode::Customize, false);
  const FanState chassis = entry(&Fan, true, FanMode::Customize, true);
  const FanState fullSpeed = entry(&Fan, true, FanMode::FullSpeed, true);
  // Left from the right-hand side has to return to the row of the fan on display.
  constexpr FanquilFocus OwnRow{List, 2};
  const struct {
    const FanState& Entry;
    FanquilFocus From;
    Key Pressed;
    // Empty where the key has nowhere to go.
    std::optional<FanquilFocus> To;
  } cases[] = {
      {all, {Modes, 3}, Key::Right, {}},
      {all, {Modes, 1}, Key::Down, ExitButton},
      {all, ExitButton, Key::Up, {{Modes, 2}}},
      {all, ExitButton, Key::Left, OwnRow},
      {allSilent, {Modes, 1}, Key::Down, {{Sources, 1}}},
      {allSilent, {Sources, 0}, Key::Down, DiscardButton},
      {allSilent, {Sources, 0}, Key::Left, OwnRow},
      {cpu, {Modes, 0}, Key::Down, {{Points, 2}}},
      {cpu, {Modes, 0}, Key::Up, {}},
      {cpu, {Points, 0}, Key::Left, {}},
      {cpu, {Points, 4}, Key::Up, {{Modes, 4}}},
      {cpu, BetweenPoints, Key::Left, {{Points, 2}}},
      {chassis, {Points, 4}, Key::Up, {{Sources, 1}}},
      {chassis, ExitButton, Key::Left, ApplyButton},
      {chassis, ApplyButton, Key::Up, {{Points, 2}}},
      {chassis, ExitButton, Key::Down, {}},
      {fullSpeed, {Modes, 0}, Key::Down, DiscardButton},
      {fullSpeed, DiscardButton, Key::Up, {{Modes, 3}}},
  };
  for (const auto& row : cases) {
    // The pointer difference is the index of the row in the table.
    EXPECT_EQ(NextFocus(row.From, row.Pressed, row.Entry, OwnRow.Index), row.To) << "case " << &row - cases;
  }
}

class Fanquil : public SetupTest {
 protected:
  void OpenPage() {
    OpenSetup();
    GoTo(u"Monitor");
    Open(u"Fanquil");
    ASSERT_TRUE(IsOpen());
  }

  static bool IsOpen() { return ScreenShows(u"All Fans Setting"); }

  // The pointer rests where it hides nothing.
  static void ClickOn(StringView text) {
    Click(FindText(text).value().Center());
    // The pointer itself is drawn on the screen, and left on the text it could spoil the next
    // search.
    MoveTo({600, 90});
  }

  static SetupVariable Saved() {
    // Setup can be saved only after the page has been closed.
    EXPECT_FALSE(IsOpen());
    SaveAndReset();
    return StoredSetup();
  }
};

TEST_F(Fanquil, KeysMoveAPointAndOnlyWhatIsAppliedIsKept) {
  OpenPage();
  // Opens the first processor fan, goes along the modes to Customize and then down to the points.
  Press({Down, Enter, Right, Right, Right, Right, Right, Enter, Down});
  EXPECT_TRUE(ScreenShows(u"Enter/Esc key Setting."));
  // Left goes to point 1 and Enter takes hold of it. From then on the arrows move the point and
  // not the focus: 60 becomes 58 degrees and 70 becomes 71 percent.
  Press({Left, Enter, Left, Left, Up});
  EXPECT_FALSE(ScreenShows(u"Enter/Esc key Setting."));
  EXPECT_TRUE(FindText(u"Temp 58°C", FanLayout->Graph.CurveArea()));
  Press(Escape);
  EXPECT_FALSE(FindText(u"Temp 58°C", FanLayout->Graph.CurveArea()));
  Press({Down, Right, Enter});

  // Moves point 2 from 70 to 69 degrees after the rest has been applied. Answering No keeps the
  // page and the 69; the later Yes discards it, so 70 is stored.
  Press({Up, Enter, Left, Enter, Escape});
  EXPECT_TRUE(ScreenShows(u"Discard change and exit ?"));
  Press({Right, Enter});
  EXPECT_TRUE(ScreenShows(u"Temp 69°C"));
  Press(Escape);
  AnswerYes();

  const CpuFanSettings fan = Saved().CpuFan1;
  EXPECT_EQ(fan.Mode, FanMode::Customize);
  EXPECT_THAT(fan.Custom.Temperatures, ElementsAre(50, 58, 70, 75, 80));
  EXPECT_THAT(fan.Custom.Duties, ElementsAre(65, 71, 75, 80));
}

TEST_F(Fanquil, ThePointerDragsPointsAndLeavingAFanAsks) {
  OpenPage();
  ClickOn(u"Chassis Fan 1");
  ClickOn(u"Customize");
  ClickOn(u"Monitor M/B");
  // The target is forbidden in both directions, so the point stops at 30 degrees and 20 percent.
  Drag(PixelOf(50, 65), PixelOf(10, 10));
  EXPECT_FALSE(ScreenShows(u"Enter/Esc key Setting."));
  Drag(PixelOf(60, 70), PixelOf(45, 40));
  EXPECT_TRUE(ScreenShows(u"Enter/Esc key Setting."));
  ClickOn(u"Chassis Fan 2");
  EXPECT_TRUE(ScreenShows(u"Save change ?"));
  // Yes applies the edits of the fan being left, which is Chassis Fan 1.
  ClickOn(u"Yes");

  ClickOn(u"Silent");
  ClickOn(u"CPU Fan 1");
  // No drops Silent, so Chassis Fan 2 keeps Standard.
  ClickOn(u"No");
  ClickOn(u"Performance");
  ClickOn(u"Discard");
  // Discard has taken Performance back, so the page closes without a question.
  RightClick({600, 90});

  const SetupVariable setup = Saved();
  EXPECT_EQ(setup.ChassisFan1.Source, FanSource::Mainboard);
  EXPECT_THAT(setup.ChassisFan1.Custom.Temperatures, ElementsAre(30, 45, 70, 75, 80));
  EXPECT_THAT(setup.ChassisFan1.Custom.Duties, ElementsAre(20, 40, 75, 80));
  EXPECT_EQ(setup.ChassisFan2.Mode, FanMode::Standard);
  EXPECT_EQ(setup.CpuFan1.Mode, FanMode::Standard);
}

TEST_F(Fanquil, AClickedButtonLeavesTheKeysWhereTheyWere) {
  OpenPage();
  ClickOn(u"CPU Fan 1");
  ClickOn(u"Performance");
  ClickOn(u"Apply");
  // The question can appear only if Right and Enter chose another mode, that is, if clicking Apply
  // did not take the focus along. Yes drops that mode and leaves the applied Performance.
  Press({Right, Enter, Escape});
  EXPECT_TRUE(ScreenShows(u"Discard change and exit ?"));
  AnswerYes();
  EXPECT_EQ(Saved().CpuFan1.Mode, FanMode::Performance);
}

TEST_F(Fanquil, AllFansTakeOneSettingAndFullSpeedHasNoSource) {
  OpenPage();
  EXPECT_FALSE(ScreenShows(u"Customize"));
  Press({Right, Enter, Down, Enter, Down, Right, Enter});
  // The second chassis fan gets another source, and then full speed.
  Press({Left, Down, Down, Down, Enter, Right, Down, Left, Enter, Up, Right, Right, Right, Enter});
  // Full speed hides the sources. The stored source must still be the Cpu chosen just before.
  EXPECT_FALSE(ScreenShows(u"Monitor CPU"));
  Press({Down, Right, Enter, Enter});

  const SetupVariable setup = Saved();
  EXPECT_EQ(setup.CpuFan1.Mode, FanMode::Silent);
  EXPECT_EQ(setup.CpuFan2.Mode, FanMode::Standard);
  EXPECT_EQ(setup.ChassisFan1.Mode, FanMode::Silent);
  EXPECT_EQ(setup.ChassisFan1.Source, FanSource::Mainboard);
  EXPECT_EQ(setup.ChassisFan2.Mode, FanMode::FullSpeed);
  EXPECT_EQ(setup.ChassisFan2.Source, FanSource::Cpu);
}

TEST_F(Fanquil, AWildCurveIsShownWithinRangeAndLeftAlone) {
  // A first boot, so that there is a complete stored variable to spoil.
  Boot([&] { OpenSetup(); });
  SetupVariable wild = StoredSetup();
  wild.CpuFan1 = {FanMode::Customize, {{0, 200, 3, 255, 1}, {255, 0, 101, 7}}};
  sim::PutVariable(SetupVariableName, BytesOf(wild));
  // Replaces the whole scenario, so the page opens on another screen size.
  setup_.Scenario = "screen = 1280x1024\n";

  OpenPage();
  Press({Down, Enter});
  EXPECT_TRUE(ScreenShows(u"Temp 100°C"));
  // Edits a point and then gives the edit up. The stored bytes must come back as they were, with
  // none of the values that were fitted to the graph.
  Press({Right, Down, Enter, Up, Right, Escape, Escape});
  AnswerYes();
  const SetupVariable saved = Saved();
  EXPECT_THAT(BytesOf(saved), testing::ElementsAreArray(BytesOf(wild)));
}

TEST_F(Fanquil, DoesNotOpenWithoutTheWorkingCopy) {
  StartDriver();
  Status outcome = Status::Success;
  // The page runs inside the simulation and returns only after the message is answered, so the
  // outcome is read after the last Enter.
  sim::Start([&] {
    const GraphicsSession screen;
    outcome = RunFanquilPage();
  });
  sim::Settle();
  EXPECT_TRUE(ScreenShows(u"could not be changed"));
  EXPECT_FALSE(IsOpen());
  Press(Enter);
  EXPECT_EQ(outcome, Status::Unsupported);
}

}  // namespace
}  // namespace tavrel
