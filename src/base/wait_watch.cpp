#include "base/wait_watch.h"

#include "base/protocol.h"

namespace tavrel {
namespace {

constexpr uefi::KeyData Escape{.Key = {.Scan = uefi::ScanCode::Escape}};  // With any modifier.

// For the console's notification, which is given no context.
WaitWatch* gListening;

uefi::SimpleTextInputEx* Keyboard() { return HandleProtocol<uefi::SimpleTextInputEx>(gST->ConsoleInHandle); }

}  // namespace

WaitWatch::~WaitWatch() {
  if (!started_) return;
  auto* keyboard = Keyboard();
  if (keyboard != nullptr && registration_ != nullptr) keyboard->UnregisterKeyNotify(keyboard, registration_);
  timer_.Close();
  gListening = before_;
}

Status WaitWatch::Start(uint64_t deadline) {
  if (started_) return Status::AlreadyStarted;
  deadline_ = deadline;
  const auto tick = [](EventHandle, void* watch) { static_cast<WaitWatch*>(watch)->Tick(); };
  timer_ = TRY(CreateTimerEvent(uefi::TimerType::Periodic, TickPeriod, tick, this));
  started_ = true;
  before_ = std::exchange(gListening, this);
  // Without a keyboard that tells, only the deadline ends the wait.
  if (auto* keyboard = Keyboard()) keyboard->RegisterKeyNotify(keyboard, &Escape, NoteEscape, &registration_);
  return Status::Success;
}

uint64_t WaitWatch::Milliseconds(uint32_t ticks) {
  return uint64_t{ticks} * std::chrono::duration_cast<std::chrono::milliseconds>(TickPeriod).count();
}

Status WaitWatch::NoteEscape(uefi::KeyData*) {
  if (gListening != nullptr && !gListening->escapedAt_) {
    gListening->escapedAt_ = gListening->ticks_;
    gListening->Decide();
  }
  return Status::Success;
}

void WaitWatch::Tick() {
  ++ticks_;
  Decide();
}

void WaitWatch::Decide() {
  if (verdict_ == Status::Success) {
    verdict_ = escapedAt_ ? Status::Aborted : Elapsed() > Deadline() ? Status::Timeout : Refusal();
  }
  Look();
}

}  // namespace tavrel
