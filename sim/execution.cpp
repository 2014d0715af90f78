#include "sim/execution.h"

#include <array>
#include <deque>
#include <memory>
#include <semaphore>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace tavrel::sim {
namespace {

using namespace std::chrono_literals;

// How long the firmware may wait, with nothing coming from outside, before that counts as for ever.
constexpr Duration Patience = 5min;

// One vain look for a key may be only the end of emptying the buffer; idleness is several, over some time.
constexpr int LooksUntilIdle = 3;
constexpr Duration TimeUntilIdle = 50ms;

struct VainLooks {
  int Count = 0;
  Duration First;
  Duration Last;

  bool ShowIdleness() const { return Count >= LooksUntilIdle && Last - First >= TimeUntilIdle; }
};

// Shared with the firmware's thread, which stays parked on it if the firmware never returns.
struct Turns {
  std::binary_semaphore Firmware{0};
  std::binary_semaphore Test{0};
};

struct Execution {
  State Current = State::Returned;
  std::shared_ptr<Turns> Baton;
  std::function<bool()> Goal;
  State StateAtGoal = State::Busy;
  std::exception_ptr Thrown;
  Duration GiveUpAt = Patience;
  VainLooks Looks;
  std::deque<Action> IdleActions;
} gExecution;

thread_local Turns* gOwnTurns = nullptr;

bool OnFirmwareStack() { return gOwnTurns != nullptr; }

bool CanGoOn(State state) { return state == State::Busy || state == State::Idle || state == State::Halted; }

void YieldToTest(State state) {
  gExecution.Current = state;
  gOwnTurns->Test.release();
  gOwnTurns->Firmware.acquire();
}

void FirmwareThread(std::shared_ptr<Turns> turns, Action firmware) {
  gOwnTurns = turns.get();
  turns->Firmware.acquire();
  try {
    std::exchange(firmware, nullptr)();
  } catch (...) {
    gExecution.Thrown = std::current_exception();
  }
  gExecution.Current = State::Returned;
  turns->Test.release();
}

State Resume(std::function<bool()> goal, State stateAtGoal, Duration patience = Patience) {
  if (OnFirmwareStack()) throw std::logic_error{"The firmware cannot be run from within itself"};
  if (!CanGoOn(gExecution.Current)) return gExecution.Current;
  gExecution.Goal = std::move(goal);
  gExecution.StateAtGoal = stateAtGoal;
  gExecution.GiveUpAt = Now() + patience;
  gExecution.Looks = {};
  gExecution.Baton->Firmware.release();
  gExecution.Baton->Test.acquire();
  if (gExecution.Thrown) std::rethrow_exception(std::exchange(gExecution.Thrown, nullptr));
  return gExecution.Current;
}

void RunIdleAction() {
  const Action action = std::move(gExecution.IdleActions.front());
  gExecution.IdleActions.pop_front();
  gExecution.Looks = {};
  RenewPatience();
  action();
}

State StateOfEndlessWait() {
  const VainLooks& looks = gExecution.Looks;
  return looks.ShowIdleness() && Now() - looks.Last < Patience / 2 ? State::Idle : State::Halted;
}

[[noreturn]] void ThrowNeverReturns(State state) {
  std::ostringstream message;
  message << "The firmware does not return (" << state << "); if that is expected, call it through sim::Run";
  throw std::runtime_error{message.str()};
}

}  // namespace

std::ostream& operator<<(std::ostream& out, State state) {
  constexpr std::array Names{"Returned", "Busy", "Idle", "Halted", "Reset", "Booted"};
  return out << Names[std::to_underlying(state)];
}

void Start(Action firmware) {
  if (gExecution.Current != State::Returned) throw std::logic_error{"The firmware started before has not returned"};
  gExecution.Current = State::Busy;
  gExecution.Baton = std::make_shared<Turns>();
  std::thread{FirmwareThread, gExecution.Baton, std::move(firmware)}.detach();
}

State Settle() {
  return Resume([] { return gExecution.Looks.ShowIdleness(); }, State::Idle);
}

State RunFor(Duration span) {
  const Duration end = Now() + span;
  After(span, [] {});  // Makes the clock stop at that very moment.
  return Resume([end] { return Now() >= end; }, State::Busy, span + Patience);
}

State RunUntil(std::function<bool()> condition) { return Resume(std::move(condition), State::Busy); }

State RunToEnd() {
  return RunUntil([] { return false; });
}

State Run(Action firmware) {
  Start(std::move(firmware));
  return RunToEnd();
}

State CurrentState() { return gExecution.Current; }

void WhenIdle(Action action) { gExecution.IdleActions.push_back(std::move(action)); }

void NoteKeyLook(bool found) {
  VainLooks& looks = gExecution.Looks;
  if (found) {
    looks = {};
    return;
  }
  if (looks.Count++ == 0) looks.First = Now();
  looks.Last = Now();
}

void Checkpoint() {
  if (gExecution.Looks.ShowIdleness() && !gExecution.IdleActions.empty()) RunIdleAction();
  if (OnFirmwareStack() && gExecution.Goal()) return YieldToTest(gExecution.StateAtGoal);
  if (Now() < gExecution.GiveUpAt) return;
  if (!OnFirmwareStack()) ThrowNeverReturns(StateOfEndlessWait());
  YieldToTest(StateOfEndlessWait());
}

void RenewPatience() { gExecution.GiveUpAt = std::max(gExecution.GiveUpAt, Now() + Patience); }

void EndExecution(State state) {
  if (!OnFirmwareStack()) ThrowNeverReturns(state);
  YieldToTest(state);
  std::unreachable();
}

void InstallExecution() { gExecution = {}; }

}  // namespace tavrel::sim
