#include "sim/events.h"

#include <deque>
#include <map>
#include <optional>
#include <ranges>

#include "base/protocol.h"
#include "sim/violation.h"
#include "uefi/timer_arch.h"

namespace tavrel::sim {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t SignalExitBootServices = 0x201;
constexpr Duration Never = Duration::max();

struct EventRecord {
  uint32_t Type;
  Tpl NotifyTpl;
  uefi::EventNotify Notify;
  void* Context;
  std::optional<Guid> Group;
  bool Signalled = false;
  Duration Deadline = Never;
  std::optional<Duration> Period;

  bool Is(uint32_t type) const { return (Type & type) != 0; }
};

struct Events {
  Tpl Level = Tpl::Application;
  Duration Tick = 10ms;
  std::map<EventHandle, EventRecord> Open;
  std::deque<EventHandle> Pending;
} gEvents;

uintptr_t gLastHandle = 0;

std::string Describe(Tpl level) { return "task priority " + std::to_string(std::to_underlying(level)); }

EventRecord* Find(EventHandle event) {
  const auto found = gEvents.Open.find(event);
  if (found != gEvents.Open.end()) return &found->second;
  if (event != nullptr) ReportViolation("An event was used after it was closed");
  return nullptr;
}

void QueueNotify(EventHandle event) {
  if (std::ranges::count(gEvents.Pending, event) == 0) gEvents.Pending.push_back(event);
}

void MarkSignalled(EventHandle event, EventRecord& record) {
  record.Signalled = true;
  if (record.Is(uefi::EventType::NotifySignal)) QueueNotify(event);
}

void MarkGroupSignalled(const Guid& group) {
  for (auto& [event, record] : gEvents.Open | std::views::reverse) {
    if (record.Group == group) MarkSignalled(event, record);
  }
}

void CallNotify(EventHandle event) {
  EventRecord& record = gEvents.Open.at(event);
  if (record.Is(uefi::EventType::NotifySignal)) record.Signalled = false;
  const Tpl level = record.NotifyTpl;
  const Tpl interrupted = std::exchange(gEvents.Level, level);
  record.Notify(event, record.Context);
  if (gEvents.Level != level) ReportViolation("A notify function returned at " + Describe(gEvents.Level));
  gEvents.Level = interrupted;
}

// Runs what is pending above the present level: the highest first, and in order within a level.
void Dispatch() {
  const auto levelOf = [](EventHandle event) { return gEvents.Open.at(event).NotifyTpl; };
  while (!gEvents.Pending.empty()) {
    const auto next = std::ranges::max_element(gEvents.Pending, {}, levelOf);
    const EventHandle event = *next;
    if (levelOf(event) <= gEvents.Level) return;
    gEvents.Pending.erase(next);
    CallNotify(event);
  }
}

Tpl RaiseTpl(Tpl level) {
  if (level < gEvents.Level) ReportViolation("RaiseTpl lowered " + Describe(gEvents.Level));
  return std::exchange(gEvents.Level, level);
}

void RestoreTpl(Tpl level) {
  if (level > gEvents.Level) ReportViolation("RestoreTpl raised " + Describe(gEvents.Level));
  gEvents.Level = level;
  Dispatch();
}

Status CreateEventEx(uint32_t type, Tpl notifyTpl, uefi::EventNotify notify, void* context, const Guid* group,
                     EventHandle* event) {
  RequireTpl(Tpl::Notify, "CreateEvent");
  EventRecord record{type, notifyTpl, notify, context};
  const bool onWait = record.Is(uefi::EventType::NotifyWait);
  const bool onSignal = record.Is(uefi::EventType::NotifySignal);
  const bool canNotify = notify != nullptr && notifyTpl > Tpl::Application && notifyTpl < Tpl::HighLevel;
  if (event == nullptr || (onWait && onSignal) || ((onWait || onSignal) && !canNotify)) return Status::InvalidParameter;
  if (group != nullptr) record.Group = *group;
  if (type == SignalExitBootServices) record.Group = uefi::ExitBootServicesEventGroup;
  *event = reinterpret_cast<EventHandle>(++gLastHandle);
  gEvents.Open.emplace(*event, record);
  return Status::Success;
}

Status CreateEvent(uint32_t type, Tpl notifyTpl, uefi::EventNotify notify, void* context, EventHandle* event) {
  return CreateEventEx(type, notifyTpl, notify, context, nullptr, event);
}

Status CloseEvent(EventHandle event) {
  if (Find(event) == nullptr) return Status::InvalidParameter;
  std::erase(gEvents.Pending, event);
  gEvents.Open.erase(event);
  return Status::Success;
}

Status SignalEvent(EventHandle event) {
  EventRecord* record = Find(event);
  if (record == nullptr) return Status::InvalidParameter;
  record->Group ? MarkGroupSignalled(*record->Group) : MarkSignalled(event, *record);
  Dispatch();
  return Status::Success;
}

Status TakeSignal(EventHandle event) {
  EventRecord* record = Find(event);
  if (record == nullptr || record->Is(uefi::EventType::NotifySignal)) return Status::InvalidParameter;
  if (!record->Signalled && record->Is(uefi::EventType::NotifyWait)) {
    QueueNotify(event);
    Dispatch();
    if (!IsOpen(event)) return Status::InvalidParameter;
  }
  return std::exchange(record->Signalled, false) ? Status::Success : Status::NotReady;
}

Status CheckEvent(EventHandle event) {
  RequireTpl(Tpl::Notify, "CheckEvent");
  const Status status = TakeSignal(event);
  if (status == Status::NotReady) SpendPoll();
  return status;
}

Status WaitForEvent(size_t count, const EventHandle* events, size_t* index) {
  if (gEvents.Level != Tpl::Application) {
    SpendPoll();
    return Status::Unsupported;
  }
  if (count == 0 || events == nullptr) return Status::InvalidParameter;
  for (;; SleepUntilInterrupt()) {
    for (size_t i = 0; i < count; ++i) {
      const Status status = TakeSignal(events[i]);
      if (status == Status::NotReady) continue;
      if (index != nullptr) *index = i;
      return status;
    }
  }
}

Status SetTimer(EventHandle event, uefi::TimerType type, uint64_t hundredNanoseconds) {
  EventRecord* record = Find(event);
  if (record == nullptr || !record->Is(uefi::EventType::Timer) || type > uefi::TimerType::Relative) {
    return Status::InvalidParameter;
  }
  const Duration asked{std::min<uint64_t>(hundredNanoseconds, Never.count() / 2)};
  const Duration delay = hundredNanoseconds == 0 ? gEvents.Tick : asked;
  record->Deadline = type == uefi::TimerType::Cancel ? Never : Now() + delay;
  record->Period = type == uefi::TimerType::Periodic ? std::optional{delay} : std::nullopt;
  return Status::Success;
}

bool TickIsStopped() { return gEvents.Tick == Duration::zero(); }

Status SetTimerPeriod(uefi::TimerArch*, uint64_t period) {
  gEvents.Tick = Duration{period};
  return Status::Success;
}

Status GetTimerPeriod(uefi::TimerArch*, uint64_t* period) {
  if (period == nullptr) return Status::InvalidParameter;
  *period = gEvents.Tick.count();
  return Status::Success;
}

uefi::TimerArch gTimer{.SetTimerPeriod = SetTimerPeriod, .GetTimerPeriod = GetTimerPeriod};

}  // namespace

Tpl CurrentTpl() { return gEvents.Level; }

void RequireTpl(Tpl highest, std::string_view service) {
  if (gEvents.Level > highest) ReportViolation(std::string{service} + " is not allowed at " + Describe(gEvents.Level));
}

std::vector<EventHandle> OpenEvents() {
  const auto events = std::views::keys(gEvents.Open);
  return {events.begin(), events.end()};
}

bool IsOpen(EventHandle event) { return gEvents.Open.contains(event); }

std::vector<EventHandle> OpenTimers(Tpl notifyTpl) {
  std::vector<EventHandle> timers;
  for (const auto& [event, record] : gEvents.Open) {
    if (record.Is(uefi::EventType::Timer) && record.NotifyTpl == notifyTpl) timers.push_back(event);
  }
  return timers;
}

void SignalGroup(const Guid& group) {
  MarkGroupSignalled(group);
  Dispatch();
}

Duration NextTimerDeadline() {
  Duration next = Never;
  if (TickIsStopped()) return next;
  for (const auto& [event, record] : gEvents.Open) next = std::min(next, record.Deadline);
  return next;
}

void FireDueTimers() {
  if (TickIsStopped()) return;
  for (auto& [event, record] : gEvents.Open) {
    if (record.Deadline > Now()) continue;
    // However short its period, a timer fires once a tick at most.
    record.Deadline = record.Period ? Now() + std::max(*record.Period, gEvents.Tick) : Never;
    MarkSignalled(event, record);
  }
  Dispatch();
}

void InstallEvents(uefi::BootServices& services) {
  gEvents = {};
  services.RaiseTpl = RaiseTpl;
  services.RestoreTpl = RestoreTpl;
  services.CreateEvent = CreateEvent;
  services.CreateEventEx = CreateEventEx;
  services.CloseEvent = CloseEvent;
  services.SignalEvent = SignalEvent;
  services.CheckEvent = CheckEvent;
  services.WaitForEvent = WaitForEvent;
  services.SetTimer = SetTimer;
}

void InstallTimerProtocol() { InstallOnNewHandle(gTimer); }

}  // namespace tavrel::sim
