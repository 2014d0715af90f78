#pragma once

#include "post/names/sata_ports.h"
#include "protocols/diskolva.h"
#include "protocols/drive_info.h"

namespace tavrel {

struct ScannedPort {
  enum class Drive : uint8_t { None, InAhciMode, InIdeMode };

  Drive Found = Drive::None;
  uint8_t Bus = 0;
  decltype(DiskolvaDrive::Model) Model{};
};

// In the order of SataPortTable.
using PortScan = std::array<ScannedPort, std::size(SataPortTable)>;

// Has the board list its drives afresh. When it cannot, there are none.
PortScan ScanSataPortDevices(const DriveInfoProtocol& info);

// The first ports on which the scans differ, as many as there is room for.
DiskolvaDrives ListChangedDrives(const PortScan& before, const PortScan& after);

}  // namespace tavrel
