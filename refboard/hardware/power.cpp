#include "refboard/hardware/power.h"

#include "platform/build_settings.h"
#include "refboard/hardware/bus.h"
#include "refboard/log.h"

namespace tavrel::refboard {
namespace {

struct PowerBlock {
  static constexpr uint8_t LegacyUsbSmi = 0x02;

  uint16_t Status = 0;
  uint16_t Enable = 0x0120;
  std::array<uint8_t, 0x2E> Unused1{};
  uint8_t SmiEnable = LegacyUsbSmi;
  std::array<uint8_t, 0x0D> Unused2{};
};
static_assert(offsetof(PowerBlock, SmiEnable) == 0x32);

constexpr uint8_t KeyboardOff = 0xAD;
constexpr uint8_t KeyboardOn = 0xAE;
constexpr uint8_t KeyboardInterrupt = 0x02;

PowerBlock gPower;
bool gControllerOn = true;
uint8_t gInterruptMask;

uint32_t ReadPower(uint64_t offset, uint32_t size) { return ReadRegisters(BytesOf(gPower), offset, size); }

void WritePower(uint64_t offset, uint32_t size, uint32_t value) {
  WriteRegisters(MutableBytesOf(gPower), offset, size,
                 offset == offsetof(PowerBlock, Status) ? gPower.Status & ~value : value);
}

void WriteKeyboardCommand(uint64_t, uint32_t, uint32_t command) {
  if (command == KeyboardOff || command == KeyboardOn) gControllerOn = command == KeyboardOn;
}

uint32_t ReadZero(uint64_t, uint32_t) { return 0; }
void Ignore(uint64_t, uint32_t, uint32_t) {}
uint32_t ReadMask(uint64_t, uint32_t) { return gInterruptMask; }
void WriteMask(uint64_t, uint32_t, uint32_t value) { gInterruptMask = value; }

// The reset itself is left to the firmware's service, which is called next.
void WriteResetControl(uint64_t, uint32_t, uint32_t value) { Log("reset control: %02X", value); }

constexpr Region Regions[] = {
    {AddressSpace::Port, AcpiIoBase, sizeof(PowerBlock), ReadPower, WritePower},
    {AddressSpace::Port, 0x60, 1, ReadZero, Ignore},
    {AddressSpace::Port, 0x64, 1, ReadZero, WriteKeyboardCommand},
    {AddressSpace::Port, 0x21, 1, ReadMask, WriteMask},
    {AddressSpace::Port, 0xCF9, 1, ReadZero, WriteResetControl},
};

}  // namespace

Status StartPowerManagement() {
  for (const Region& region : Regions) TRY(AttachRegion(region));
  return Status::Success;
}

bool IsKeyboardOn() {
  return gControllerOn && (gInterruptMask & KeyboardInterrupt) == 0 &&
         (gPower.SmiEnable & PowerBlock::LegacyUsbSmi) != 0;
}

}  // namespace tavrel::refboard
