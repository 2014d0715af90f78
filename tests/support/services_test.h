#pragma once

#include "sim/display.h"
#include "sim/events.h"
#include "sim/execution.h"
#include "sim/handles.h"
#include "sim/hii/database.h"
#include "sim/hii/font.h"
#include "sim/keyboard.h"
#include "sim/leak_check.h"
#include "sim/platform_services.h"
#include "sim/pool.h"
#include "sim/products.h"
#include "sim/services.h"
#include "sim/storage/disk.h"
#include "sim/storage/file_system.h"
#include "sim/text_console.h"
#include "sim/variables.h"
#include "tests/support/support.h"

namespace tavrel {

// The fixture for calling the driver's functions directly, with all UEFI services but without the reference board.
// Misuse of a service fails the test, and so does a pool block or an event that is left over at its end.
class ServicesTest : public testing::Test {
 protected:
  ServicesTest();
  ~ServicesTest() override;

  // For code that keeps blocks or events in globals by design. Blocks that nothing points to still fail the test.
  void AllowResidentState() { residentState_ = true; }

  // Runs `story` as one boot, in a child process: globals and volatile state are afterwards as they were before, while
  // variables, files, flash and the calendar clock carry on. Its failures are the test's; its writes to locals are
  // lost.
  void Boot(const sim::Action& story);

  // Runs `attempt` with its first allocation failing, then its second, and so on, and last with none failing.
  // Within it, sim::gAllocations.HasStruck() says whether one has failed.
  static void ForEachFailingAllocation(const sim::Action& attempt);

  // Runs `story` as one boot with the power failing at its first change to a medium (sim::gFileChanges), then as
  // another with it failing at the second, and so on, and last with none failing. `check` judges the media after each.
  // A story that runs firmware calls it through sim::Run or the machine's own calls, which come back at the cut.
  void ForEachPowerCut(const sim::Action& story, const sim::Action& check);

  // Lists what comes back from a boot's process.
  virtual void TransferFromBoot(sim::Archive& archive) {
    sim::TransferNonVolatileState(archive);
    archive(powerFailed_);
  }

 private:
  void ExcuseLeftovers(sim::LeakCheck& check) const;

  bool residentState_ = false;
  bool powerFailed_ = false;
  std::optional<sim::LeakCheck> leaks_;
};

}  // namespace tavrel
