// The reference board: what the other drivers of a board's firmware would be.
#pragma once

#include "base/string.h"

namespace tavrel::refboard {

// What differs between QEMU (refboard/qemu) and the simulator. It must last as long as the board runs.
struct Host {
  // The text of the scenario file. What it leaves out has its default (refboard/default.scenario).
  AsciiView Scenario;
  // Loads and starts the setup driver.
  Status (*LoadDriver)();
  // Takes the text of the debug log. May be null.
  void (*WriteLog)(AsciiView text);
  // The contents of the flash part, which outlast the run. Empty on a machine without one.
  MutableByteSpan Flash;
};

// Starts the board's own drivers, then the setup driver. UseSystemTable must have been called.
Status StartBoard(const Host& host);

// StartBoard, then the road from POST to boot. It comes back only when the board could not start.
Status RunBoard(const Host& host);

}  // namespace tavrel::refboard
