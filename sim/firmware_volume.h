#pragma once

#include <vector>

#include "sim/buffers.h"
#include "uefi/firmware_volume2.h"

namespace tavrel::sim {

struct FirmwareSection {
  uefi::SectionType Type;
  Bytes Data;  // A freeform section's begins with its subtype GUID.
};

struct FirmwareFile {
  // Null when there are not that many.
  const FirmwareSection* FindSection(uefi::SectionType type, size_t instance = 0) const;

  Guid Name;
  uefi::FirmwareFileType Type;
  std::vector<FirmwareSection> Sections;
};

// A volume taken apart, so that a test can change it or make one up.
using Volume = std::vector<FirmwareFile>;

// Sections that hold other sections are not opened.
Result<Volume> ParseVolume(ByteSpan bytes);

// Publishes it as Firmware Volume 2 on a new handle, with a device path.
Handle AddVolume(Volume volume);
// Null for a handle that is not a volume's.
const Volume* VolumeOf(Handle handle);

// A volume of one file with one raw section, or with a freeform one of that subtype.
Handle AddVolumeFile(const Guid& name, ByteSpan data, std::optional<Guid> subtype = std::nullopt);

void InstallFirmwareVolumes();

}  // namespace tavrel::sim
