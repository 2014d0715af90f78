// The support request form. Tavrel installs it before setup first shows.
#pragma once

#include "uefi/status.h"
#include "uefi/types.h"

namespace tavrel {

struct HelporaProtocol {
  static constexpr Guid Id = "C2C76AFE-86E6-491E-9636-8919137D8C3F"_guid;

  // Returns when the form is closed. Call it from a question's callback.
  Status (*RunRequestForm)();
  // The board's to fill in, or to leave null: a package list in which the label of each of the hardware monitor's
  // readings is followed, under the next id, by its value.
  HiiHandle MonitorStrings;
};

}  // namespace tavrel
