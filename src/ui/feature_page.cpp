#include "ui/feature_page.h"

#include "display/images/gif_animation.h"
#include "display/layers/screen.h"
#include "display/text_screen/text_screen.h"
#include "ui/application/application.h"

namespace tavrel {
namespace {

class PageWithClock : public UiObject {
 public:
  explicit PageWithClock(UiObject& page) : page_{page} {}

  Status Draw() override {
    TRY(page_.Draw());
    gApplication->DrawClock();
    return Status::Success;
  }

  Response HandleAction(Action& action) override {
    const Response response = page_.HandleAction(action);
    if (!Taken(response) && action.IsTicks()) gApplication->AdvanceClock(action);
    return response;
  }

 private:
  UiObject& page_;
};

}  // namespace

Status RunWithClock(UiObject& page, Opened opened) {
  if (gApplication == nullptr) return RunModal(page, opened);
  PageWithClock both{page};
  return RunModal(both, opened);
}

FeatureScreen::FeatureScreen() {
  if (gScreen) return;
  SetTextGrid(FullTextGrid);
  StopLogoAnimations();
  own_.emplace();
}

}  // namespace tavrel
