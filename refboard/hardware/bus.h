// Routes the driver's forwarded hardware accesses to the models of the board's chips. Where there is no model, reads
// give all ones and writes are lost, as on a real bus.
#pragma once

#include "base/bytes.h"
#include "protocols/forwarded_hardware.h"

namespace tavrel::refboard {

// A run of ports or of memory-mapped registers. Its two functions get the offset from Start and the access's size.
struct Region {
  AddressSpace Space;
  uint64_t Start;
  uint64_t Length;
  uint32_t (*Read)(uint64_t offset, uint32_t size);
  void (*Write)(uint64_t offset, uint32_t size, uint32_t value);
};

// Installs ForwardedHardwareProtocol.
Status StartBus();

Status AttachRegion(const Region& region);

// For models whose registers are plain storage.
uint32_t ReadRegisters(ByteSpan registers, uint64_t offset, uint32_t size);
void WriteRegisters(MutableByteSpan registers, uint64_t offset, uint32_t size, uint32_t value);

}  // namespace tavrel::refboard
