#include "ui/popups/progress_box.h"

#include "display/layers/screen.h"
#include "ui/application/application.h"

namespace tavrel {

Result<Owned<ProgressBox>> ProgressBox::Open(StringView title, StringView message, MessageBoxType type) {
  auto progress = TRY(Make<ProgressBox>());
  TRY(progress->screen_.Started());
  progress->box_.TakeNoInput();
  progress->box_.ExpectOtherMessages();
  // POST goes on printing around the box, and none of that may be lost when it closes.
  if (gApplication == nullptr) progress->box_.KeepScreenSharp();
  TRY(progress->box_.Initialize(title, message, type));
  TRY(progress->Update(100, 0));
  return progress;
}

Status ProgressBox::Update(uint32_t total, uint32_t current, std::optional<StringView> message) {
  if (!gScreen) return Status::NotStarted;
  if (message) TRY(box_.SetMessage(*message));
  box_.SetProgress(total, current);
  // A download moves the bar a hundred times, and nothing else of the box changes then.
  if (message || !drawn_) {
    TRY(box_.Draw());
    drawn_ = true;
  } else {
    TRY(box_.DrawProgress());
  }
  if (gApplication != nullptr) gApplication->DrawClock();
  RedrawScreen();
  return Status::Success;
}

}  // namespace tavrel
