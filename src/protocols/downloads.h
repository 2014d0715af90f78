// What Tavrel installs for the board's pages to call, from a question's callback. Each tells the user what goes wrong.
#pragma once

#include "uefi/types.h"

namespace tavrel {

struct NetrovaProtocol {
  static constexpr Guid Id = "FC543115-38ED-4C12-A93C-9BCC42E8DDF6"_guid;

  // Updates the firmware from the board maker's servers. Returns only when nothing was flashed.
  void (*RunNetrovaUpdate)();
};

// Downloads drivers for an operating system to a disk.
struct DrivolanProtocol {
  static constexpr Guid Id = "2E5158C7-6DF9-466E-8768-F2AF9B70F6FC"_guid;

  Status (*DownloadLanDrivers)();
  // The tag names the drivers' element in the server's list, as "SATA".
  Status (*DownloadStorageDriver)(const char* tag);
};

struct SataDriverCopyProtocol {
  static constexpr Guid Id = "05384A33-5EFE-4723-9FA3-B7B46FED0D43"_guid;

  // Copies what the support disc has in \SATADRV to the root of a USB stick.
  Status (*CopySataDriver)();
};

}  // namespace tavrel
