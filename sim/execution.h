// Runs firmware code on a stack of its own, taking turns with the test: only one of the two ever runs.
#pragma once

#include <ostream>

#include "sim/clock.h"

namespace tavrel::sim {

// Where the firmware stands when the test has its turn.
enum class State {
  Returned,  // from the function that was started; also the state before any is
  Busy,      // stopped where the test asked
  Idle,      // keeps looking for a key, and there is none
  Halted,    // has waited for minutes without looking for a key
  Reset,     // asked for a reset or power-off
  Booted,    // handed over to an operating system
};
std::ostream& operator<<(std::ostream& out, State state);

// Gets the function ready. It runs only within the calls below, each of which also ends when the firmware does.
void Start(Action firmware);

// Until all keys are dealt with and the firmware is idle.
State Settle();
State RunFor(Duration span);
// The condition is looked at whenever time passes. Gives State::Busy when it was met.
State RunUntil(std::function<bool()> condition);
// Goes on through idleness, so that time-outs expire, and gives up after some minutes.
State RunToEnd();
// Start and RunToEnd.
State Run(Action firmware);

State CurrentState();

// Does something from outside when the firmware is next idle. Several actions take their turns, one an idle spell.
// This works also for a driver function that the test calls directly.
void WhenIdle(Action action);

// For services: the keyboard tells whether the firmware's look for a key found one.
void NoteKeyLook(bool found);
// For services: gives the test its turn if it is due. On the test's own stack, an endless wait throws instead.
void Checkpoint();
void RenewPatience();
// For services: the firmware never runs again.
[[noreturn]] void EndExecution(State state);

void InstallExecution();

}  // namespace tavrel::sim
