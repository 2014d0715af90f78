// QEMU's shared-memory device shows a file of the host as the memory behind its third base address register.
#include "platform/hardware.h"
#include "protocols/flarion.h"
#include "refboard/qemu/qemu.h"

namespace tavrel::refboard {
namespace {

constexpr uint16_t AddressPort = 0xCF8;
constexpr uint16_t DataPort = 0xCFC;
constexpr uint32_t SharedMemoryAddress = 0x8000'8000;  // Device 0x10 of bus 0, as tools/vm/qemu.py places it.
constexpr uint32_t SharedMemoryId = 0x1110'1AF4;
constexpr uint16_t BaseRegister = 0x18;
constexpr uint64_t BaseTypeBits = 0xF;

uint32_t ReadRegister(uint16_t offset) {
  WritePort<uint32_t>(AddressPort, SharedMemoryAddress + offset);
  return ReadPort<uint32_t>(DataPort);
}

}  // namespace

MutableByteSpan MapFlashFile() {
  if (ReadRegister(0) != SharedMemoryId) return {};
  const uint64_t base = ReadRegister(BaseRegister) | uint64_t{ReadRegister(BaseRegister + 4)} << 32;
  return {reinterpret_cast<uint8_t*>(base & ~BaseTypeBits), FlashSize};
}

}  // namespace tavrel::refboard
