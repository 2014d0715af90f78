/*
 * Checks the pointer driver's gestures and its cursor on a simulated 1024x768 screen. Button and
 * movement calls queue input, advancing the simulated time lets the driver handle it, and the
 * results are read as events from gPointerProtocol or as changed pixels on the display. The driver
 * keeps a pointer to the fixture's screen state, so that state has to outlive its use.
 */
#include "display/pointer.h"

#include "display/graphics/console_graphics.h"
#include "sim/display.h"
#include "sim/tablet.h"
#include "tests/support/machine_test.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;
using enum PointerEvent;
using sim::Button;
using testing::ElementsAre;
using testing::Pair;

class PointerDriver : public MachineTest {
 protected:
  static constexpr Pixel Ground = 0x123456;

  void SetUp() override {
    setup_.Scenario = "screen = 1024x768";
    Must(StartDriver());
    // Painted before the pointer starts, so that any pixel of another colour belongs to the
    // cursor.
    FillScreenRect(Rect::At({}, BasicResolution), Ground);
    PointerInitialize();
    ASSERT_NE(gPointerProtocol, nullptr);
    gPointerProtocol->SetScreenState(gPointerProtocol, &state_);
  }

  static void Tap(Button button) {
    sim::SetButton(button, true);
    sim::SetButton(button, false);
  }

  // What has happened once that much time has passed, and in which column.
  static std::vector<std::pair<PointerEvent, int>> EventsAfter(sim::Duration span) {
    sim::Advance(span);
    std::vector<std::pair<PointerEvent, int>> events;
    // Reading goes on until None. The position is asked for after each event and is the place
    // where that event happened, not where the pointer is now.
    for (auto event = None; gPointerProtocol->GetEvent(gPointerProtocol, &event), event != None;)
      events.emplace_back(event, PointerPosition()->X);
    return events;
  }

  static Rect CursorArea() {
    // Gives the driver time to redraw before the screen is scanned.
    sim::Advance(50ms);
    Rect area;
    for (int y = 0; y < BasicResolution.Height; ++y) {
      for (int x = 0; x < BasicResolution.Width; ++x) {
        if (sim::Screen().At(x, y) != Ground) area = area.Union({x, y, 1, 1});
      }
    }
    return area;
  }

  // Declared before state_, whose initializer takes the address of this data and of view_.
  const std::vector<Pixel> picture_ = std::vector<Pixel>(size_t{1024} * 768, Ground);
  const int32_t view_ = 0;
  PointerScreenState state_{.ShownPixels = picture_.data(), .ViewX = &view_, .ViewY = &view_};
};

TEST_F(PointerDriver, KeepsGesturesInOrderAndInPlaceUntilTheyAreRead) {
  sim::MovePointer({100, 100});
  Tap(Button::Left);
  Tap(Button::Left);
  sim::MovePointer({200, 100});
  // No Release follows a right click: the list below is complete.
  Tap(Button::Right);
  EXPECT_THAT(EventsAfter(1s),
              ElementsAre(Pair(PointerEvent::Click, 100), Pair(Release, 100), Pair(PointerEvent::DoubleClick, 100),
                          Pair(Release, 100), Pair(PointerEvent::RightClick, 200)));

  sim::SetButton(Button::Left, true);
  // One pixel is too little for a drag, so holding on gives Hold at 201.
  sim::MovePointer({201, 100});
  EXPECT_THAT(EventsAfter(1s), ElementsAre(Pair(PointerEvent::Click, 200)));
  EXPECT_THAT(EventsAfter(1s), ElementsAre(Pair(PointerEvent::Hold, 201)));
  sim::MovePointer({250, 100});
  sim::MovePointer({300, 100});
  sim::SetButton(Button::Left, false);
  // The moves to 250 and 300 are merged into a single Drag at the last place.
  EXPECT_THAT(EventsAfter(1s), ElementsAre(Pair(PointerEvent::Drag, 300), Pair(Release, 300)));
}

TEST_F(PointerDriver, ShowsOnceTouchedAndLeavesNoTrail) {
  EXPECT_TRUE(CursorArea().IsEmpty());
  // At 1020, 765 just 4 columns and 3 rows remain for the cursor. A remnant at 10, 20 would pull
  // the origin of the later areas back there.
  for (const Point position : {Point{10, 20}, Point{1020, 765}, Point{500, 400}}) {
    sim::MovePointer(position);
    EXPECT_EQ(CursorArea().Origin(), position);
  }
  PointerHide();
  EXPECT_TRUE(CursorArea().IsEmpty());
  PointerRefresh();
  EXPECT_FALSE(CursorArea().IsEmpty());

  // Started again, it must not go back to a screen that may have been freed.
  PointerStop();
  PointerInitialize();
  // No screen state has been set since the restart, so the move must draw nothing.
  sim::MovePointer({30, 30});
  EXPECT_TRUE(CursorArea().IsEmpty());
}

}  // namespace
}  // namespace tavrel
