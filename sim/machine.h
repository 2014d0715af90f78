// The reference board and the driver, on services that have been started.
#pragma once

#include <string>

#include "sim/firmware_volume.h"

namespace tavrel::sim {

struct MachineSetup {
  // As refboard/default.scenario describes.
  std::string Scenario;
  // BoardVolume() when there is none.
  std::optional<Volume> DriverVolume;
};

// Starts the board's drivers and the setup driver, and gives the status of the latter's entry point.
Status StartBoard(MachineSetup setup = {});
// The same, and then the road from POST to boot. Best called through Start or Run.
Status RunBoard(MachineSetup setup = {});

// What the board has written to its debug log.
const std::string& BoardLog();

}  // namespace tavrel::sim
