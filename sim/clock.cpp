#include "sim/clock.h"

#include <map>

#include "sim/events.h"
#include "sim/execution.h"

namespace tavrel::sim {
namespace {

using namespace std::chrono_literals;

constexpr Duration PollCost = 250us;
// No step is longer, so that a test can stop the firmware in the middle of a stall.
constexpr Duration LongestStep = 10ms;

Duration gNow;
std::multimap<Duration, Action> gScript;

void RunDueActions() {
  while (!gScript.empty() && gScript.begin()->first <= gNow) {
    RenewPatience();
    gScript.extract(gScript.begin()).mapped()();
  }
}

void StepTowards(Duration end) {
  const Duration nextAction = gScript.empty() ? Duration::max() : gScript.begin()->first;
  gNow = std::max(gNow, std::min({end, gNow + LongestStep, nextAction, NextTimerDeadline()}));
  RunDueActions();
  FireDueTimers();
}

void Spend(Duration span) {
  const Duration end = gNow + span;
  while (gNow < end) {
    StepTowards(end);
    Checkpoint();
  }
}

Status Stall(size_t microseconds) {
  Spend(std::chrono::microseconds{microseconds});
  return Status::Success;
}

}  // namespace

Duration Now() { return gNow; }

void Advance(Duration span) {
  const Duration end = gNow + span;
  do {
    RenewPatience();
    StepTowards(end);
  } while (gNow < end);
}

void After(Duration delay, Action action) { gScript.emplace(gNow + delay, std::move(action)); }

void SpendPoll() { Spend(PollCost); }

void SleepUntilInterrupt() {
  StepTowards(Duration::max());
  Checkpoint();
}

void InstallClock(uefi::BootServices& services) {
  gNow = {};
  gScript.clear();
  services.Stall = Stall;
}

}  // namespace tavrel::sim
