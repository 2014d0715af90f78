/*
 * Plays a user at the simulated board: each call feeds keys or pointer changes into the
 * simulation, then lets the machine run until it settles, and hands back the state it reached.
 * Pointer calls first go through Aim, then run for a span fitted to the events they have queued.
 * Logs of boots in child processes gather in one string, which is printed with the current log if
 * the test fails.
 */
#include "tests/support/machine_test.h"

#include <iostream>

#include "sim/tablet.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;

// The firmware looks at the pointer between two waits for a key, and takes one event each time.
sim::State AwaitPointerEvents(int count) {
  // One 50 ms span for each event and one to spare: two events get 150 ms.
  sim::RunFor((count + 1) * 50ms);
  return sim::Settle();
}

void Tap(sim::Button button) {
  sim::SetButton(button, true);
  sim::SetButton(button, false);
}

// The driver takes no press for the second of a double click when another button came between.
void Aim(Point position) {
  sim::MovePointer(position);
  // The middle tap ends any click sequence, so a following left press counts as a first one.
  Tap(sim::Button::Middle);
  AwaitPointerEvents(1);
}

}  // namespace

MachineTest::~MachineTest() {
  if (HasFailure()) std::cout << earlierLogs_ << sim::BoardLog();
}

sim::State MachineTest::PowerOn() {
  // Must turns an error status of the board into an exception within the started action.
  sim::Start([this] { Must(sim::RunBoard(setup_)); });
  return sim::Settle();
}

sim::State MachineTest::Press(sim::Key key) {
  sim::QueueKey(key);
  return sim::Settle();
}

sim::State MachineTest::Press(std::initializer_list<sim::Key> keys) {
  for (const sim::Key key : keys) Press(key);
  return sim::CurrentState();
}

sim::State MachineTest::Type(StringView text) {
  for (const char16_t character : text) Press(character);
  return sim::CurrentState();
}

sim::State MachineTest::MoveTo(Point position) {
  Aim(position);
  return sim::CurrentState();
}

sim::State MachineTest::Click(Point position) {
  Aim(position);
  Tap(sim::Button::Left);
  // Press and release are two events.
  return AwaitPointerEvents(2);
}

sim::State MachineTest::DoubleClick(Point position) {
  Aim(position);
  Tap(sim::Button::Left);
  Tap(sim::Button::Left);
  // Two presses and two releases; no Aim comes between the taps, since its middle tap would split
  // the double click.
  return AwaitPointerEvents(4);
}

sim::State MachineTest::RightClick(Point position) {
  Aim(position);
  Tap(sim::Button::Right);
  return AwaitPointerEvents(1);
}

sim::State MachineTest::Hold(Point position, sim::Duration span) {
  Aim(position);
  sim::SetButton(sim::Button::Left, true);
  sim::RunFor(span);
  sim::SetButton(sim::Button::Left, false);
  return AwaitPointerEvents(1);
}

sim::State MachineTest::Drag(Point from, Point to) {
  Aim(from);
  sim::SetButton(sim::Button::Left, true);
  sim::MovePointer(to);
  sim::SetButton(sim::Button::Left, false);
  // Press, move and release are three events.
  return AwaitPointerEvents(3);
}

sim::State MachineTest::Wheel(int steps) {
  for (int step = 0; step < std::abs(steps); ++step) {
    sim::TurnWheel(steps < 0 ? -1 : 1);
    AwaitPointerEvents(1);
  }
  return sim::CurrentState();
}

void MachineTest::TransferFromBoot(sim::Archive& archive) {
  ServicesTest::TransferFromBoot(archive);
  // Appended before the archive call, so that the log of this boot travels with those before it.
  earlierLogs_ += sim::BoardLog();
  archive(earlierLogs_);
}

}  // namespace tavrel
