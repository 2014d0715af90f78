// The handles that carry a file system, and the devices that they are on.
#pragma once

#include "base/device_path.h"

namespace tavrel {

// In the firmware's order; empty when there is none.
Result<List<Handle>> ListVolumes();

// Also true for one that does not open or will not say.
bool IsVolumeReadOnly(Handle volume);

bool IsUsbVolume(Handle volume);
std::optional<Handle> FindUsbVolume();

// The disk that a partition is part of; any other handle stands for itself.
Handle GetWholeDiskHandle(Handle device);
// What its driver calls a disk, without the blanks that pad it. The text stays the driver's.
StringView GetDiskModel(Handle disk);

// A read is what makes a drive notice that its medium was changed.
Status ProbeMedium(Handle device);

}  // namespace tavrel
