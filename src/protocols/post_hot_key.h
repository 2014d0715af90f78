// Lets a board's driver look for the POST keys during long work of its own. Tavrel installs it.
#pragma once

#include "protocols/boot_flow.h"

namespace tavrel {

struct PostHotKeyProtocol {
  static constexpr Guid Id = "42544F90-B0C2-42F2-884D-2769AE6599C5"_guid;

  // What the keys have asked for so far; Status::NotReady when that is nothing.
  Status (*PollPostHotKeysNow)(bool* enterSetup, BootFlow* flow);
  // Ends the polling in the background.
  Status (*StopPostKeyPolling)();
  // For a board that boots by itself: does to the drives what we do before each launch.
  void (*StopVendorProtocolsBeforeBoot)();
};

// The board's POST policy. Tavrel only looks whether it is there.
struct PostPolicyDataProtocol {
  static constexpr Guid Id = "0302CB4F-AF05-4A16-99A9-31ADCF870890"_guid;
};

}  // namespace tavrel
