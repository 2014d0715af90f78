// The screen that the box was drawn on may end long before the box does. So no layer is kept, only pixels.
#include "ui/popups/info_box.h"

#include "core/post_state.h"
#include "display/graphics/console_graphics.h"
#include "display/layers/screen.h"
#include "ui/application/application.h"
#include "ui/graphics_session.h"
#include "ui/popups/message_box.h"

namespace tavrel {
namespace {

struct InfoBox {
  Rect Area;
  Bitmap Covered;
  Bitmap Painted;
  bool InSetup = false;
  Event Timer;
};

// Changed only at the timer's priority.
constinit Owned<InfoBox> gInfoBox;

Result<Owned<InfoBox>> Paint(StringView title, StringView message) {
  const BorrowedScreen screen;
  TRY(screen.Started());
  auto info = TRY(Make<InfoBox>());
  const auto box = TRY(Make<MessageBox>());
  box->TakeNoInput();
  box->KeepScreenSharp();
  TRY(box->Initialize(title, message, MessageBoxType::NoButtons));
  info->InSetup = gApplication != nullptr;
  info->Area = box->CoveredArea().Intersection(Rect::At({}, ScreenSize()));
  info->Covered = TRY(CopyRectFromBuffer(gScreen->Shown(), info->Area));
  TRY(box->Draw());
  RedrawScreen();
  info->Painted = TRY(CopyRectFromBuffer(gScreen->Shown(), info->Area));
  box->LeaveOnScreen();
  return info;
}

// Only what still shows the box is put back.
Status Erase(const InfoBox& info) {
  Bitmap now = TRY(gScreen ? CopyRectFromBuffer(gScreen->Shown(), info.Area) : ReadScreen(info.Area));
  for (size_t index = 0; index < now.Pixels.size(); ++index) {
    if (!ColorsDiffer(now.Pixels[index], info.Painted.Pixels[index])) now.Pixels[index] = info.Covered.Pixels[index];
  }
  if (!gScreen) return WriteScreen(now, now.Bounds(), info.Area.Origin());
  TRY(ShowOnce(info.Area.Origin(), std::move(now), MixOpaque));
  RedrawScreen();
  return Status::Success;
}

void CloseInfoBox(EventHandle = nullptr, void* = nullptr) {
  const Owned<InfoBox> info = std::move(gInfoBox);
  if (info && info->InSetup == (gApplication != nullptr) && gPostStatus != PostStatus::Booting) Erase(*info);
}

}  // namespace

Result<EventHandle> ShowInfoBox(StringView title, StringView message, size_t seconds) {
  const TplScope noTimer{std::max(CurrentTpl(), Tpl::Callback)};
  CloseInfoBox();
  gInfoBox = TRY(Paint(title, message));
  if (seconds == 0) return nullptr;
  const std::chrono::seconds delay{std::min<size_t>(seconds, UINT32_MAX)};
  gInfoBox->Timer = TRY(CreateTimerEvent(uefi::TimerType::Relative, delay, CloseInfoBox));
  return gInfoBox->Timer.Get();
}

}  // namespace tavrel
