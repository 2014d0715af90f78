#pragma once

#include "base/device_path.h"
#include "uefi/legacy_bios.h"

namespace tavrel {

inline constexpr size_t LongestLegacyName = 50;

// How a legacy device without a name of its own is attached, such as "SCSI 2 LUN 0". The last node of its path that
// we have words for decides; Status::NotFound when there is none.
Result<String> GetDevicePathDescription(DevicePathView path, size_t bbsIndex, std::span<const uefi::HddInfo> channels);

}  // namespace tavrel
