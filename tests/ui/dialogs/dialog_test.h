#pragma once

#include "tests/support/machine_test.h"
#include "ui/graphics_session.h"

namespace tavrel {

// A started driver with an empty graphical screen, and no setup behind it.
class DialogTest : public MachineTest {
 protected:
  // Runs until the dialog waits for the user.
  sim::State Show(const sim::Action& dialog) {
    if (!std::exchange(started_, true)) Must(StartDriver());
    sim::Start([dialog] {
      const GraphicsSession screen;
      Must(screen.Started());
      dialog();
    });
    return sim::Settle();
  }

 private:
  bool started_ = false;
};

}  // namespace tavrel
