#pragma once

#include <chrono>

#include "base/result.h"
#include "uefi/system_table.h"

namespace tavrel {

using namespace std::chrono_literals;

// The unit of UEFI timers, 100 ns. Write periods as 500ms or 2s.
using TimerPeriod = std::chrono::duration<uint64_t, std::ratio<1, 10'000'000>>;

// Owns a UEFI event. Closing it also ends its timer or protocol notification.
class Event {
 public:
  constexpr Event() = default;
  Event(Event&& other) noexcept : handle_{std::exchange(other.handle_, nullptr)} {}
  Event& operator=(Event&& other) noexcept;
  ~Event() { Close(); }

  static Result<Event> Create(uint32_t type, Tpl notifyTpl, uefi::EventNotify notify, void* context = nullptr);
  // Notified whenever a member of the group is signalled.
  static Result<Event> InGroup(const Guid& group, uefi::EventNotify notify, void* context = nullptr);
  // Notified whenever the protocol is installed on a handle.
  static Result<Event> OnProtocol(const Guid& protocol, uefi::EventNotify notify, void* context = nullptr);

  void Signal() const { gBS->SignalEvent(handle_); }
  // For events without a notify function: whether it was signalled since the last look.
  bool Check() const { return gBS->CheckEvent(handle_) == Status::Success; }
  void Close();

  EventHandle Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  EventHandle handle_ = nullptr;
};

// A running timer. Without a notify function it is one to check or wait for.
Result<Event> CreateTimerEvent(uefi::TimerType type, TimerPeriod period, uefi::EventNotify notify = nullptr,
                               void* context = nullptr, Tpl notifyTpl = Tpl::Callback);

Status SignalEventGroup(const Guid& group);

}  // namespace tavrel
