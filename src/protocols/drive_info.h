// The drives on the SATA connectors, and texts that describe them.
#pragma once

#include "uefi/types.h"

namespace tavrel {

// A record may be longer.
struct DriveRecord {
  std::array<uint8_t, 524> Private;
  // Not 0 for a drive without a size of its own, such as an optical one.
  uint32_t HasNoSize;
};

// A drive's place is either an AHCI port or an IDE channel code (channel * 16 + drive); the other one is this.
inline constexpr uint8_t UnusedDrivePosition = 0xF0;

struct DriveInfoProtocol {
  static constexpr Guid Id = "FE0DB1E7-D9E3-4311-9B0D-D7BEAECF30A9"_guid;

  // `text` receives a pool block.
  using Describe = Status (*)(DriveRecord* drive, char** text);

  // A list for everybody's use. Tavrel has it filled when setup first runs.
  uint32_t Count;
  DriveRecord** Drives;

  // The list and each of its records is a pool block of the caller's.
  Status (*GetDriveList)(uint32_t* count, DriveRecord*** drives);
  Status (*FindDrive)(uint32_t count, DriveRecord** drives, uint8_t bus, uint8_t device, uint8_t function, uint8_t port,
                      uint8_t channelCode, DriveRecord** drive);
  Describe GetModel;
  Describe GetSerialNumber;
  Describe GetSize;
  Describe GetUdmaMode;
  Describe GetMaximumSpeed;
  Describe GetSmartStatus;
};
static_assert(sizeof(DriveInfoProtocol) == 10 * sizeof(void*));

}  // namespace tavrel
