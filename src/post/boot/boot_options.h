// The boot and driver options, as they were last loaded.
#pragma once

#include "base/load_option.h"
#include "base/option_variables.h"
#include "post/legacy/legacy_device.h"

namespace tavrel {

// Such a path names no file, but a group of devices for the legacy BIOS to boot.
bool IsLegacyPath(DevicePathView path);

struct BootOptionRecord : LoadOption {
  uint16_t Number = 0;
  // Of a legacy option: where its group is in LegacyDevOrder, and the devices in it.
  size_t LegacyGroupOffset = 0;
  List<LegacyDeviceEntry> LegacyDevices;
  // The description with the drive that the option is on. Empty until the drives have been looked at.
  String DisplayName;

  bool IsLegacy() const { return IsLegacyPath(Path); }
};

using OptionRecords = std::span<const BootOptionRecord>;

// In the order of the variable store, which is not the order of booting.
inline constinit List<BootOptionRecord> gBootOptions;
inline constinit List<BootOptionRecord> gDriverOptions;

// Reads the options and the hot keys anew, passing over malformed ones, and normalises both orders.
// After a failure the options loaded so far can be used, and the stored orders are as they were.
Status LoadBootOptions();

// Null when there is none. The pointer is good until the options are loaded again.
const BootOptionRecord* FindOption(OptionRecords options, uint16_t number);
inline const BootOptionRecord* FindBootOption(uint16_t number) { return FindOption(gBootOptions, number); }
inline const BootOptionRecord* FindDriverOption(uint16_t number) { return FindOption(gDriverOptions, number); }

}  // namespace tavrel
