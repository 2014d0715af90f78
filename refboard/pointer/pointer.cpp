#include "refboard/pointer/pointer.h"

#include "base/event.h"
#include "base/protocol.h"
#include "base/scope.h"
#include "refboard/log.h"
#include "refboard/pointer/cursor.h"
#include "refboard/pointer/tablet.h"
#include "refboard/scenario.h"

namespace tavrel::refboard {
namespace {

// That of the device's reports and of the timer, which the protocol's members must not be interrupted by.
constexpr Tpl PointerTpl = Tpl::Notify;
constexpr TimerPeriod TickPeriod = 25ms;

struct Pointer {
  bool On = false;
  bool Hidden = false;
  // Who uses only the keyboard never sees the pointer, nor does it get in the way.
  bool Touched = false;
  bool Unread = false;
  Spot Size{1, 1};
  Spot Position;
  std::optional<Spot> EventPosition;  // Of the event just read, for the question that follows.
  int32_t Wheel = 0;
  Gestures Pending;
  EventHandle Timer = nullptr;
} gPointer;

void UpdateCursor() {
  if (!gPointer.On) return;
  gPointer.Touched && !gPointer.Hidden ? ShowCursor(gPointer.Position) : HideCursor();
}

void Place(Spot where) {
  gPointer.Position = {std::clamp(where.X, 0, gPointer.Size.X - 1), std::clamp(where.Y, 0, gPointer.Size.Y - 1)};
}

void TakeReport(const TabletReport& report) {
  const TplScope guard{PointerTpl};
  if (!gPointer.On) return;
  Place({report.X * gPointer.Size.X / TabletReport::Range, report.Y * gPointer.Size.Y / TabletReport::Range});
  gPointer.Pending.Note(report.Buttons, gPointer.Position);
  gPointer.Wheel -= report.Wheel;
  gPointer.Touched = gPointer.Unread = true;
  gPointer.Hidden = false;
  UpdateCursor();
}

void Tick(EventHandle, void*) {
  gPointer.Pending.Tick();
  UpdateCursor();
}

Status SetHidden(bool hidden) {
  const TplScope guard{PointerTpl};
  gPointer.Hidden = hidden;
  UpdateCursor();
  return Status::Success;
}

Status Refresh(PointerProtocol*) { return SetHidden(gPointer.Hidden); }

Status Resume(PointerProtocol*) {
  const TplScope guard{PointerTpl};
  if (!std::exchange(gPointer.On, true)) gPointer.Pending = {};
  gPointer.Hidden = false;
  return gBS->SetTimer(gPointer.Timer, uefi::TimerType::Periodic, TickPeriod.count());
}

// Our bounds always begin in the corner of the screen.
Status Start(PointerProtocol* self, int32_t, int32_t, int32_t right, int32_t bottom) {
  if (right < 0 || bottom < 0) return Status::InvalidParameter;
  const TplScope guard{PointerTpl};
  // The screen that we had when we were switched off may be gone by now.
  if (!gPointer.On) DetachCursor();
  gPointer.Size = {right + 1, bottom + 1};
  Place(gPointer.Position);
  return Resume(self);
}

Status SwitchOff(PointerProtocol*) {
  SetHidden(true);
  gPointer.On = false;
  return gBS->SetTimer(gPointer.Timer, uefi::TimerType::Cancel, 0);
}

Status SetScreenState(PointerProtocol*, PointerScreenState* screen) {
  if (screen == nullptr) return Status::InvalidParameter;
  const TplScope guard{PointerTpl};
  screen->Timer = gPointer.Timer;
  AttachCursor(*screen, gPointer.Size);
  return Status::Success;
}

Status GetEvent(PointerProtocol*, PointerEvent* event) {
  using enum PointerEvent;
  const TplScope guard{PointerTpl};
  const auto gesture = gPointer.Pending.Take();
  *event = gesture ? gesture->Event : None;
  if (gesture) gPointer.EventPosition = gesture->Where;
  if (*event == Click || *event == DoubleClick || *event == RightClick) Log("click read");
  if (*event == Release) Log("release read");
  return Status::Success;
}

Status GetPosition(PointerProtocol*, int32_t* x, int32_t* y, int32_t* wheel) {
  const TplScope guard{PointerTpl};
  const Spot where = std::exchange(gPointer.EventPosition, std::nullopt).value_or(gPointer.Position);
  *x = where.X;
  *y = where.Y;
  *wheel = std::exchange(gPointer.Wheel, 0);
  if (gPointer.Pending.IsEmpty() && std::exchange(gPointer.Unread, false)) Log("pointer read");
  return Status::Success;
}

// It stays there until the tablet next tells where it really is.
Status SetPosition(PointerProtocol*, int32_t x, int32_t y) {
  const TplScope guard{PointerTpl};
  if (gPointer.Touched) Place({x, y});
  return Status::Success;
}

PointerProtocol gProtocol{.Move = [](PointerProtocol* self, uint64_t) { return Refresh(self); },
                          .Start = Start,
                          .Resume = Resume,
                          .Hide = [](PointerProtocol*) { return SetHidden(true); },
                          .Refresh = Refresh,
                          .GetPosition = GetPosition,
                          .SetPosition = SetPosition,
                          .GetEvent = GetEvent,
                          .SwitchOff = SwitchOff,
                          .Show = [](PointerProtocol*, uint64_t) { return SetHidden(false); },
                          .SetScreenState = SetScreenState};

}  // namespace

Status StartPointer() {
  if (!ScenarioFlag("pointer", true)) return Status::Success;
  TRY(ListenToTablet(TakeReport));
  TRY(gBS->CreateEvent(uefi::EventType::Timer | uefi::EventType::NotifySignal, PointerTpl, Tick, nullptr,
                       &gPointer.Timer));
  return InstallOnNewHandle(gProtocol);
}

}  // namespace tavrel::refboard
