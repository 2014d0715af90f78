// Disks and partitions, as block I/O. Their file systems are separate: files are not laid out in the blocks.
#pragma once

#include "sim/device_paths.h"
#include "uefi/block_io.h"

namespace tavrel::sim {

struct DiskSpec {
  DevicePath Path;
  bool Removable = false;
  uint64_t Blocks = 1 << 21;
  uint32_t BlockSize = 512;
  // What the disk begins with; the rest reads as zeros.
  Bytes Contents;
};

// The usual ones, behind the chipset's SATA and USB controllers.
DiskSpec SataDisk(uint16_t port = 0);
DiskSpec UsbStick(uint8_t port = 0);

Handle AddDisk(const DiskSpec& spec);

// Partitions count from 1 and are 64 MiB each. A GPT one has a GUID of its own; an MBR one has its disk's signature.
Handle AddPartition(Handle disk, uint32_t number, const Guid& uniqueId);
Handle AddPartition(Handle disk, uint32_t number, uint32_t mbrSignature);

// Gives a disk on a SATA port its Disk Info, with these texts in the answer to IDENTIFY.
void MakeAtaDrive(Handle disk, AsciiView model, AsciiView serialNumber);

// To make the medium of a disk or partition absent or read-only.
uefi::BlockIoMedia& MediaOf(Handle device);

void InstallDisks();

}  // namespace tavrel::sim
