#pragma once

#include "sim/machine.h"
#include "tests/support/screenshot.h"
#include "tests/support/services_test.h"

namespace tavrel {

// The fixture for the whole machine: the reference board with the driver. A test reads as its user's story:
//
//   PowerOn();
//   Press(ScanCode::Delete);
//   EXPECT_TRUE(LooksLike("setup/main"));
//
// Every boot of a story but the last goes inside Boot. A failed test shows the board's log.
class MachineTest : public ServicesTest {
 protected:
  MachineTest() { AllowResidentState(); }
  ~MachineTest() override;

  // Starts the board and the driver but not POST, so that the test can call the driver's protocols and functions.
  Status StartDriver() { return sim::StartBoard(setup_); }

  // Each of these runs the machine until it waits for the user, or ends.
  sim::State PowerOn();
  static sim::State Press(sim::Key key);
  static sim::State Press(std::initializer_list<sim::Key> keys);
  static sim::State Type(StringView text);

  // The pointer, in pixels of the screen. Two calls of Click never make a double click.
  static sim::State MoveTo(Point position);
  static sim::State Click(Point position);
  static sim::State DoubleClick(Point position);
  static sim::State RightClick(Point position);
  static sim::State Hold(Point position, sim::Duration span);
  static sim::State Drag(Point from, Point to);
  // Where the pointer is, one step at a time; negative is up.
  static sim::State Wheel(int steps);

  // To be changed before the machine starts.
  sim::MachineSetup setup_;

 private:
  void TransferFromBoot(sim::Archive& archive) override;

  std::string earlierLogs_;
};

}  // namespace tavrel
