#include "ui/input/action.h"

#include "base/protocol.h"
#include "core/hooks/hooks.h"
#include "display/pointer.h"
#include "uefi/simple_text_input.h"
#include "ui/application/hot_keys.h"
#include "ui/input/keyboard.h"

namespace tavrel {
namespace {

constexpr TimerPeriod LongestKeyWait = 50ms;

// Above application priority nobody may wait for an event, so a box shown from there pauses between looks instead.
void WaitForKeyWithTimeout(const ExtendedKeyInputProtocol* keyboard) {
  constexpr std::chrono::microseconds Pause = 10ms;
  const auto timeout = CreateTimerEvent(uefi::TimerType::Relative, LongestKeyWait);
  if (keyboard != nullptr && timeout && CurrentTpl() == Tpl::Application) {
    const std::array events{keyboard->WaitForKey, timeout->Get()};
    size_t signalled = 0;
    if (!IsError(gBS->WaitForEvent(events.size(), events.data(), &signalled))) return;
  }
  gBS->Stall(Pause.count());
}

}  // namespace

Action::Action() {
  const auto count = [](EventHandle, void* ticks) { ++*static_cast<uint32_t*>(ticks); };
  timer_ = CreateTimerEvent(uefi::TimerType::Periodic, TickPeriod, count, &pendingTicks_).ValueOr({});
  // Where the pointer already is, and what it did before, is no news.
  ReadPointer();
  ClearAction();
}

bool Action::GetAction() {
  ClearAction();
  // Ticks and input take turns: where a redraw lasts a whole tick, keys would otherwise never be read.
  if (pendingTicks_ > 0 && !inputHasTurn_) {
    const TplScope noTick{std::max(CurrentTpl(), Tpl::Callback)};
    Ticks = std::exchange(pendingTicks_, 0);
    Kind = ActionKind::Ticks;
    inputHasTurn_ = true;
    return true;
  }
  inputHasTurn_ = false;
  if (!ReadKey()) return ReadPointer();
  if (uefi::ScanCode{Key.ScanCode} != uefi::ScanCode::F12) return true;
  // The screen can be captured from any loop, and nobody else sees the key.
  HandleHotKey(*this);
  ClearAction();
  return false;
}

ControlActionCode Action::Code() {
  if (IsKey()) return CallHook(ControlKeysHook, Key);
  return IsPointer() ? CallHook(ControlMouseActionHook, Pointer) : ControlActionCode::None;
}

bool Action::ReadKey() {
  auto* keyboard = HandleProtocol<ExtendedKeyInputProtocol>(gST->ConsoleInHandle);
  if (pendingTicks_ == 0) WaitForKeyWithTimeout(keyboard);
  const auto key = keyboard != nullptr ? ReadFirstKey(*keyboard) : Status::NotFound;
  if (!key) return false;
  Key = *key;
  Kind = ActionKind::Key;
  return true;
}

bool Action::ReadPointer() {
  if (gPointerProtocol == nullptr) return false;
  PointerRecord now{.Position = Pointer.Position};
  gPointerProtocol->GetEvent(gPointerProtocol, &now.Button);
  gPointerProtocol->GetPosition(gPointerProtocol, &now.Position.X, &now.Position.Y, &now.Wheel);
  now.Moved = now.Position != Pointer.Position;
  Pointer = now;
  if (now.Moved || now.Button != PointerEvent::None || now.Wheel != 0) Kind = ActionKind::Pointer;
  return IsPointer();
}

}  // namespace tavrel
