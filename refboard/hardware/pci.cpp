#include "refboard/hardware/pci.h"

#include "base/list.h"
#include "platform/build_settings.h"
#include "refboard/hardware/bus.h"

namespace tavrel::refboard {
namespace {

constexpr uint64_t FunctionSize = 4096;
constexpr uint64_t FunctionCount = 0x10000;
constexpr uint16_t AddressPort = 0xCF8;
constexpr uint16_t DataPort = 0xCFC;

struct Function {
  uint16_t Number;  // Bus, device and function in 8, 5 and 3 bits.
  MutableByteSpan Registers;
  void (*AfterWrite)();
};

struct AddressLatch {
  uint8_t Register;
  uint8_t DeviceAndFunction;
  uint8_t Bus;
  uint8_t Reserved : 7;
  uint8_t Enabled : 1;
};

List<Function> gFunctions;
AddressLatch gLatch;

Function FunctionAt(uint64_t windowOffset) {
  const auto* found = FindIf(gFunctions, [&](const Function& f) { return f.Number == windowOffset / FunctionSize; });
  return found != nullptr ? *found : Function{};
}

uint32_t ReadWindow(uint64_t offset, uint32_t size) {
  return ReadRegisters(FunctionAt(offset).Registers, offset % FunctionSize, size);
}

void WriteWindow(uint64_t offset, uint32_t size, uint32_t value) {
  const Function function = FunctionAt(offset);
  WriteRegisters(function.Registers, offset % FunctionSize, size, value);
  if (function.AfterWrite != nullptr) function.AfterWrite();
}

// Past the end of the window while the latch is not enabled.
uint64_t LatchedOffset() {
  const uint64_t function = gLatch.Enabled ? gLatch.Bus << 8 | gLatch.DeviceAndFunction : FunctionCount;
  return function * FunctionSize + gLatch.Register / sizeof(uint32_t) * sizeof(uint32_t);
}

uint32_t ReadAddress(uint64_t, uint32_t) { return std::bit_cast<uint32_t>(gLatch); }
void WriteAddress(uint64_t, uint32_t, uint32_t value) { gLatch = std::bit_cast<AddressLatch>(value); }
uint32_t ReadData(uint64_t lane, uint32_t size) { return ReadWindow(LatchedOffset() + lane, size); }
void WriteData(uint64_t lane, uint32_t size, uint32_t value) { WriteWindow(LatchedOffset() + lane, size, value); }

}  // namespace

Status StartPci() {
  // The latch takes one port only: the next is the chipset's reset register.
  TRY(AttachRegion({AddressSpace::Port, AddressPort, 1, ReadAddress, WriteAddress}));
  TRY(AttachRegion({AddressSpace::Port, DataPort, sizeof(uint32_t), ReadData, WriteData}));
  return AttachRegion({AddressSpace::Memory, PciExpressBase, FunctionCount * FunctionSize, ReadWindow, WriteWindow});
}

Status AttachPciFunction(uint8_t bus, uint8_t device, uint8_t function, MutableByteSpan registers,
                         void (*afterWrite)()) {
  return gFunctions.Append({static_cast<uint16_t>(bus << 8 | device << 3 | function), registers, afterWrite});
}

}  // namespace tavrel::refboard
