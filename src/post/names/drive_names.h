// Shows the user which drive a boot option is on.
#pragma once

#include "base/device_path.h"

namespace tavrel {

// "Linux (SATA3_2: ST500DM002)", for a path that begins at a partition.
Result<String> GetBootOptionDriveName(DevicePathView shortForm, StringView description);

// The same for any path: one that leads to a drive by its whole way, as a plain FAT disk's does, names that drive;
// one that leads to no drive keeps the description as it is.
Result<String> NameBootOptionDrive(DevicePathView path, StringView description);

// Names the drive of every option in its display name. The descriptions stay as stored.
void DecorateBootOptionNames();

}  // namespace tavrel
