#include "base/event.h"

namespace tavrel {

Event& Event::operator=(Event&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

Result<Event> Event::Create(uint32_t type, Tpl notifyTpl, uefi::EventNotify notify, void* context) {
  Event event;
  TRY(gBS->CreateEvent(type, notifyTpl, notify, context, &event.handle_));
  return event;
}

Result<Event> Event::InGroup(const Guid& group, uefi::EventNotify notify, void* context) {
  Event event;
  TRY(gBS->CreateEventEx(uefi::EventType::NotifySignal, Tpl::Callback, notify, context, &group, &event.handle_));
  return event;
}

Result<Event> Event::OnProtocol(const Guid& protocol, uefi::EventNotify notify, void* context) {
  auto event = TRY(Create(uefi::EventType::NotifySignal, Tpl::Callback, notify, context));
  void* registration = nullptr;
  TRY(gBS->RegisterProtocolNotify(&protocol, event.handle_, &registration));
  return event;
}

void Event::Close() {
  if (handle_ != nullptr) gBS->CloseEvent(std::exchange(handle_, nullptr));
}

Result<Event> CreateTimerEvent(uefi::TimerType type, TimerPeriod period, uefi::EventNotify notify, void* context,
                               Tpl notifyTpl) {
  const uint32_t eventType = uefi::EventType::Timer | (notify != nullptr ? uefi::EventType::NotifySignal : 0);
  auto event = TRY(Event::Create(eventType, notifyTpl, notify, context));
  TRY(gBS->SetTimer(event.Get(), type, period.count()));
  return event;
}

Status SignalEventGroup(const Guid& group) {
  TRY(Event::InGroup(group, [](EventHandle, void*) {})).Signal();
  return Status::Success;
}

}  // namespace tavrel
