#pragma once

#include "uefi/device_path.h"

namespace tavrel::uefi {

// Both functions return a pool block, or null.
struct DevicePathToText {
  static constexpr Guid Id = "8B843E20-8132-4852-90CC-551A4E4A7F1C"_guid;

  char16_t* (*ConvertDeviceNodeToText)(const DevicePathNode* node, bool displayOnly, bool allowShortcuts);
  char16_t* (*ConvertDevicePathToText)(const DevicePathNode* path, bool displayOnly, bool allowShortcuts);
};

}  // namespace tavrel::uefi
