// How a feature shows its page, from a question's callback or from POST.
#pragma once

#include "base/list.h"
#include "ui/graphics_session.h"
#include "ui/ui_object.h"

namespace tavrel {

// RunModal, with setup's clock running on beside the page. The page gets the ticks too.
Status RunWithClock(UiObject& page, Opened opened = Opened::ByKey);

// Setup's screen as it stands. During POST, the logo gives way to a screen of the feature's own.
class [[nodiscard]] FeatureScreen {
 public:
  FeatureScreen();
  Status Started() const { return own_ ? own_->Started() : Status::Success; }

 private:
  std::optional<GraphicsSession> own_;
};

// Makes a page of the arguments, calls its `Status Initialize()`, and runs it until it answers Response::Finished.
// Most pages are a PopupFrame.
template <typename Page, typename... Arguments>
Status RunFeaturePage(Arguments&&... arguments) {
  const FeatureScreen screen;
  TRY(screen.Started());
  const auto page = TRY(Make<Page>(std::forward<Arguments>(arguments)...));
  TRY(page->Initialize());
  return RunWithClock(*page);
}

}  // namespace tavrel
