// Task priorities, events and timers.
#pragma once

#include <string_view>
#include <vector>

#include "sim/clock.h"

namespace tavrel::sim {

Tpl CurrentTpl();

// For services: reports a violation when the task priority is above what the service allows.
void RequireTpl(Tpl highest, std::string_view service);

// Oldest first. No handle is ever used twice.
std::vector<EventHandle> OpenEvents();
bool IsOpen(EventHandle event);
// The open timers whose notify function runs at this priority, such as the logo's animation at Tpl::Notify.
std::vector<EventHandle> OpenTimers(Tpl notifyTpl);

void SignalGroup(const Guid& group);

// For the clock.
Duration NextTimerDeadline();
void FireDueTimers();

void InstallEvents(uefi::BootServices& services);
// The timer architectural protocol; needs the handle services.
void InstallTimerProtocol();

}  // namespace tavrel::sim
