#include "display/images/gif_animation.h"

#include "base/scope.h"
#include "core/post_state.h"
#include "display/graphics/draw_image.h"
#include "sim/clock.h"
#include "sim/display.h"
#include "sim/events.h"
#include "tests/display/images/gif_builder.h"
#include "tests/support/services_test.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

constexpr Point Corner{10, 20};

GifBuilder TwoFrames() {
  return GifBuilder{{3, 1}}.Control(10).Frame({0, 0, 3, 1}, {1, 1, 1}).Control(20).Frame({1, 0, 1, 1}, {2});
}
Bytes ThreeFrames() { return TwoFrames().Control(30).Frame({2, 0, 1, 1}, {3}).End(); }

// The file is gone when this returns, so the animation must have its own copy.
Status Draw(Bytes file, Point at = Corner) {
  return DrawImageAt(file, Placement::TopLeft, at, ModeChange::Forbidden).Error();
}

std::array<Pixel, 3> ShownAfter(sim::Duration wait, Point at = Corner) {
  sim::Advance(wait);
  const sim::Picture& screen = sim::Screen();
  return {screen.At(at.X, at.Y), screen.At(at.X + 1, at.Y), screen.At(at.X + 2, at.Y)};
}

// The fixture fails a test that leaves a timer or a pool block behind.
using GifAnimationTest = ServicesTest;

TEST_F(GifAnimationTest, LoopsFromTheSecondFrameUntilSetupIsEntered) {
  const auto events = sim::OpenEvents();
  Must(Draw(ThreeFrames()));
  EXPECT_THAT(ShownAfter(180ms), ElementsAre(1, 2, 1));
  sim::TakeBltLog();
  EXPECT_THAT(ShownAfter(40ms), ElementsAre(1, 2, 3));
  EXPECT_THAT(sim::TakeBltLog(), ElementsAre(testing::Field(&sim::BltCall::Area, Rect{12, 20, 1, 1})));
  EXPECT_THAT(ShownAfter(260ms), ElementsAre(1, 2, 3));
  EXPECT_THAT(ShownAfter(80ms), ElementsAre(1, 1, 1));
  EXPECT_THAT(ShownAfter(100ms), ElementsAre(1, 2, 1));

  // The screen is setup's from then on: the animation ends and leaves it as it is.
  const ScopedValue entering{gPostStatus, PostStatus::EnteringSetup};
  sim::TakeBltLog();
  EXPECT_THAT(ShownAfter(1s), ElementsAre(1, 2, 1));
  EXPECT_TRUE(sim::TakeBltLog().empty());
  EXPECT_EQ(sim::OpenEvents(), events);
}

TEST_F(GifAnimationTest, APendingRequestForSetupStopsAllAnimations) {
  constexpr Point Other{50, 50};
  Must(Draw(ThreeFrames()));
  Must(Draw(ThreeFrames(), Other));
  EXPECT_THAT(ShownAfter(250ms), ElementsAre(1, 2, 3));
  EXPECT_THAT(ShownAfter(0ms, Other), ElementsAre(1, 2, 3));

  const ScopedValue requested{gEnterSetup, true};
  Must(Draw(ThreeFrames()));
  EXPECT_THAT(ShownAfter(1s), ElementsAre(0, 0, 0));
  EXPECT_THAT(ShownAfter(0ms, Other), ElementsAre(0, 0, 0));
}

TEST_F(GifAnimationTest, StandsStillAtADamagedFrame) {
  Must(Draw(TwoFrames().Raw({0x99}).End()));
  sim::TakeBltLog();
  EXPECT_THAT(ShownAfter(5s), ElementsAre(1, 2, 1));
  EXPECT_TRUE(sim::TakeBltLog().empty());
  StopLogoAnimations();
}

TEST_F(GifAnimationTest, LackOfMemoryLeaksNothing) {
  ForEachFailingAllocation([] {
    Draw(ThreeFrames());
    sim::Advance(1s);
    StopLogoAnimations();
  });
}

}  // namespace
}  // namespace tavrel
