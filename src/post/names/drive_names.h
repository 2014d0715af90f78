// Shows the user which drive a boot option is on.
#pragma once

#include "base/device_path.h"

namespace tavrel {

// "Linux (SATA3_2: ST500DM002)", for a path that begins at a partition.
Result<String> GetBootOptionDriveName(DevicePathView shortForm, StringView description);

// Makes that the description of each such option, until the options are loaded again.
void DecorateBootOptionNames();

}  // namespace tavrel
