/*
 * Runs a small page with a title and a close button, first without setup and then on top of it.
 * Keys go to the page, which renames itself, and other actions go to the frame, whose close button
 * ends the page.
 */
#include "ui/popups/popup_frame.h"

#include "display/layers/screen.h"
#include "tests/support/setup_test.h"
#include "ui/feature_page.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;

// Any key changes its title.
class Example : public UiObject {
 public:
  Status Initialize() {
    frame_.SetTitle(TRY(String::From(u"A feature page")));
    return Status::Success;
  }

  Status Draw() override { return frame_.Draw(); }

  Response HandleAction(Action& action) override {
    if (!action.IsKey()) return frame_.HandleAction(action);
    frame_.SetTitle(Must(String::From(u"Renamed")));
    return Response::Consumed;
  }

 private:
  PopupFrame frame_{
      {.Style = {FrameStyle::Title, FrameStyle::Underline, FrameStyle::CloseButton, FrameStyle::Gradient}}};
};

constexpr Point CloseButton{1011, 66};

using FeaturePage = SetupTest;

TEST_F(FeaturePage, HasAScreenOfItsOwnDuringPost) {
  Must(StartDriver());
  sim::Start([] { Must(RunFeaturePage<Example>()); });
  sim::Settle();
  EXPECT_TRUE(ScreenShows(u"A feature page"));
  MoveTo(CloseButton);
  // The pointer rests on the close button, yet Enter reaches the page as a key and does not close
  // it.
  EXPECT_EQ(Press(sim::Enter), sim::State::Idle);
  // The new title is shorter, so the rest of the old one must have been cleared.
  EXPECT_TRUE(ScreenShows(u"Renamed") && !ScreenShows(u"page"));
  EXPECT_EQ(Click(CloseButton), sim::State::Returned);
  EXPECT_EQ(gScreen, nullptr);
  EXPECT_EQ(gOpenPopupCount, 0);
}

TEST_F(FeaturePage, CoversSetupWhileItsClockRuns) {
  OpenSetup();
  const std::u16string row = FocusedPrompt();
  const size_t layers = gScreen->Layers.Count();
  // On the firmware's stack, as a question's callback would be.
  sim::WhenIdle([] {
    // Lowers the task priority level for as long as the page runs.
    const TplScope lowered{Tpl::Application};
    Must(RunFeaturePage<Example>());
  });
  sim::RunFor(1s);
  const uefi::Time noon{.Year = 2026, .Month = 3, .Day = 14, .Hour = 12};
  gRT->SetTime(&noon);
  // Two and a half seconds after noon the clock must read 12:00:02, which shows that it is still
  // updated under the page.
  sim::RunFor(2500ms);
  EXPECT_TRUE(ScreenShows(u"12:00:02") && ScreenShows(u"A feature page") && !ScreenShows(row));
  Click(CloseButton);
  EXPECT_TRUE(ScreenShows(row));
  EXPECT_EQ(gScreen->Layers.Count(), layers);
}

}  // namespace
}  // namespace tavrel
