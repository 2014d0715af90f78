// What ends a long wait on a peer early: the user's Esc, and a deadline. A transport that blocks looks at the verdict
// a few times a second.
#pragma once

#include <optional>

#include "base/event.h"
#include "base/scope.h"
#include "uefi/simple_text_input_ex.h"

namespace tavrel {

// Esc comes through the console's key notification, which tells of the key while nobody reads the keyboard; the key
// itself stays for whoever reads next. One watch listens at a time: one started meanwhile takes over until it ends.
class WaitWatch : Pinned {
 public:
  static constexpr uint64_t Never = UINT64_MAX;

  WaitWatch() = default;
  virtual ~WaitWatch();

  // Starts the clock, with a deadline in milliseconds from now.
  Status Start(uint64_t deadline = Never);
  // The owner may learn only later how much the wait has to carry.
  void SetDeadline(uint64_t milliseconds) { deadline_ = milliseconds; }

  // Success while the wait may go on; then, for good, Status::Aborted after Esc, Status::Timeout past the deadline,
  // or the owner's own refusal.
  Status Verdict() const { return verdict_; }
  bool HasStopped() const { return IsError(verdict_); }
  // Decides at once, as after something has come, rather than at the next tick.
  void Recheck() { Decide(); }
  // Since the start, and since Esc.
  uint64_t Elapsed() const { return Milliseconds(ticks_); }
  uint64_t SinceEscape() const { return escapedAt_ ? Milliseconds(ticks_ - *escapedAt_) : 0; }

 protected:
  // Asked at every tick. An owner whose deadline follows what has come gives it here.
  virtual uint64_t Deadline() const { return deadline_; }
  // Asked at every tick before the deadline has passed: an owner's own reason to stop, such as a reply too large.
  virtual Status Refusal() { return Status::Success; }
  // Told at every tick and at Esc, once the verdict has been looked at, at the priority of the timer or the keyboard.
  virtual void Look() {}

 private:
  static constexpr TimerPeriod TickPeriod = 100ms;

  static uint64_t Milliseconds(uint32_t ticks);
  static Status NoteEscape(uefi::KeyData* key);
  void Tick();
  void Decide();

  uint64_t deadline_ = Never;
  uint32_t ticks_ = 0;
  std::optional<uint32_t> escapedAt_;
  Status verdict_ = Status::Success;
  Event timer_;
  void* registration_ = nullptr;
  WaitWatch* before_ = nullptr;
  bool started_ = false;
};

}  // namespace tavrel
