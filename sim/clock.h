// Virtual time. It passes only while the firmware stalls, waits or polls, so every run of a test is the same.
#pragma once

#include <chrono>
#include <functional>

#include "uefi/boot_services.h"

namespace tavrel::sim {

using Duration = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using Action = std::function<void()>;

// Since power-on.
Duration Now();

// Lets time pass and timers fire, for a test that calls the driver directly.
void Advance(Duration span);

// Does something from outside once that much more time has passed.
void After(Duration delay, Action action);

// For services: what a look at something that is not ready costs, so that polling loops get somewhere.
void SpendPoll();

// For services: passes time up to the next moment at which something can happen.
void SleepUntilInterrupt();

void InstallClock(uefi::BootServices& services);

}  // namespace tavrel::sim
