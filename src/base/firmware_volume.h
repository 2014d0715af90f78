// Files of the firmware volumes.
#pragma once

#include "base/list.h"
#include "uefi/firmware_volume2.h"

namespace tavrel {

Result<Buffer> ReadSection(uefi::FirmwareVolume2& volume, const Guid& file, uefi::SectionType type,
                           size_t instance = 0);

// The data that follows the GUID in the file's freeform section of that sub-type.
Result<Buffer> ReadSubtypeSection(uefi::FirmwareVolume2& volume, const Guid& file, const Guid& subtype);

// From the first volume, in handle order, that has the section; Status::NotFound when none has.
Result<Buffer> ReadFvRawSection(const Guid& file, size_t instance = 0);
Result<Buffer> ReadFvSubtypeSection(const Guid& file, const Guid& subtype);

}  // namespace tavrel
