// From the path in a boot option, which may leave out the beginning or the end, to a loaded image.
#pragma once

#include "base/device_path.h"

namespace tavrel {

// Whether the path begins at a partition, on whichever disk that may be.
bool IsShortFormPartitionPath(DevicePathView path);

// The same path from the root; Status::NotFound when no disk has the partition.
Result<DevicePath> ExpandPartitionDevicePath(DevicePathView shortForm);

// Loads the file that the path names or, when it names a file system or a kind of USB device, the usual boot file
// there. Status::NotFound when it leads to neither.
Result<Handle> LoadBootImage(DevicePathView path);

}  // namespace tavrel
