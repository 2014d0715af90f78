#include "tests/support/machine_test.h"

#include <iostream>

namespace tavrel {

MachineTest::~MachineTest() {
  if (HasFailure()) std::cout << earlierLogs_ << sim::BoardLog();
}

sim::State MachineTest::PowerOn() {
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

void MachineTest::TransferFromBoot(sim::Archive& archive) {
  ServicesTest::TransferFromBoot(archive);
  earlierLogs_ += sim::BoardLog();
  archive(earlierLogs_);
}

}  // namespace tavrel
