/*
 * Reads a module's 512 SPD bytes one at a time over an SMBus controller inside the processor.
 * LocateBusRegisters goes from the system agent to a second configuration window, and in it to the
 * controller and register set that serve the socket. SpdBus then writes commands there and waits
 * after each. The selected page is state in the modules that outlasts a command, so each read ends
 * by going back to the lower one.
 */
#include "board/boarvix/spd_reader.h"

#include "platform/hardware.h"
#include "uefi/system_table.h"

namespace tavrel {
namespace {

constexpr uint16_t ProcessorVendor = 0x8086;

// The function that tells where the processor's own devices are.
constexpr PciFunction SystemAgent{0, 5, 0};
constexpr uint16_t WindowRegister = 0x90;
constexpr uint32_t WindowMask = 0xFC00'0000;
constexpr uint16_t BusNumbersRegister = 0x108;

constexpr uint8_t PowerControlDevice = 30;
constexpr uint8_t CapabilityFunction = 3;
constexpr uint16_t CapabilityRegister = 0x9C;
constexpr uint32_t HasSecondController = 1 << 29;

constexpr uint8_t FirstControllerDevice = 19;
constexpr uint8_t SecondControllerDevice = 22;
constexpr uint16_t FirstBusRegisters = 0x180;
constexpr uint16_t SecondBusRegisters = 0x190;
constexpr uint8_t UpperChannels = 1 << 6;

// From a bus's first register.
constexpr uint16_t StatusRegister = 0;
constexpr uint16_t CommandRegister = 4;
constexpr uint16_t ControlRegister = 8;

constexpr uint32_t Busy = 1 << 28;
constexpr uint32_t TransferFailed = 1 << 29;
constexpr uint32_t Start = 0x8000'0000;
constexpr uint32_t AddressMemories = 0xAC00'0000;
constexpr uint32_t AddressPageSwitch = 0x6C00'0000;
constexpr uint32_t SelectLowerPage = 0x8E00'0000;
constexpr uint32_t SelectUpperPage = 0x8F00'0000;

constexpr uint16_t PageSize = 256;
constexpr int PatienceMicroseconds = 1000;

bool IsProcessorFunction(PciFunction at, uint64_t window) {
  return ReadMmio<uint16_t>(PciWindowAddress(at, 0, window)) == ProcessorVendor;
}

Result<uint64_t> LocateBusRegisters(DimmSocket socket) {
  // Has to come before the window is read: an absent function reads as all ones, which the mask
  // would turn into the plausible address 0xFC000000.
  if (!IsProcessorFunction(SystemAgent, PciExpressBase)) return Status::NotFound;
  const uint64_t window = ReadMmio<uint32_t>(PciWindowAddress(SystemAgent, WindowRegister)) & WindowMask;
  if (window == 0) return Status::NotFound;
  // The conversion to eight bits keeps bits 8 to 15 of the register.
  const uint8_t bus = ReadMmio<uint32_t>(PciWindowAddress(SystemAgent, BusNumbersRegister, window)) >> 8;

  PciFunction controller{bus, FirstControllerDevice, 0};
  uint16_t registers = FirstBusRegisters;
  // Set in the codes of channels C and D (0xC1, 0xD1) and clear in those of A and B. The upper
  // channels are on a second controller where there is one, otherwise on the second register set
  // of the first.
  if ((std::to_underlying(socket) & UpperChannels) != 0) {
    const uint64_t abilities =
        PciWindowAddress({bus, PowerControlDevice, CapabilityFunction}, CapabilityRegister, window);
    if ((ReadMmio<uint32_t>(abilities) & HasSecondController) != 0) {
      controller.Device = SecondControllerDevice;
    } else {
      registers = SecondBusRegisters;
    }
  }
  if (!IsProcessorFunction(controller, window)) return Status::NotFound;
  return PciWindowAddress(controller, registers, window);
}

// A bus serves two channels: the sockets of the first have the addresses 0 and 1, those of the second 4 and 5.
uint32_t BusAddressOf(DimmSocket socket) {
  const uint8_t code = std::to_underlying(socket);
  // Bit 4 tells the second channel of a pair from the first: B2 is 0xB2, which gives 4 + 2 - 1 =
  // 5, and C1 gives 0.
  return (code >> 4 & 1) * 4 + (code & 0xF) - 1;
}

class SpdBus {
 public:
  SpdBus(uint64_t registers, DimmSocket socket) : registers_{registers}, module_{BusAddressOf(socket)} {}

  // Whatever happens, the modules are left on their lower page, where the firmware and the system expect them.
  Status ReadSpdByte(uint16_t offset, uint8_t& value) const {
    // Offset 321 is byte 65 of the upper page. Such a byte takes seven writes with a wait after
    // each, one of the lower page three.
    const bool upper = offset >= PageSize;
    Status status = upper ? SelectPage(SelectUpperPage) : Send(ControlRegister, AddressMemories);
    if (!IsError(status)) status = Transfer(offset % PageSize, value);
    // Runs also after a failure. The error of the read itself takes precedence over one from here.
    const Status restored = upper ? SelectPage(SelectLowerPage) : Send(ControlRegister, AddressMemories);
    return IsError(status) ? status : restored;
  }

 private:
  Status Transfer(uint8_t offset, uint8_t& value) const {
    // Module 5 and offset 0x41 make the command 0x85410000.
    TRY(Send(CommandRegister, Start | module_ << 24 | offset << 16));
    // The data byte and the flags share this register, so a single read gives a matching pair.
    // `value` is overwritten even when the flags tell of a failure, but keeps its content when
    // Send fails.
    const auto status = ReadMmio<uint32_t>(registers_ + StatusRegister);
    value = static_cast<uint8_t>(status);
    return (status & (Busy | TransferFailed)) != 0 ? Status::DeviceError : Status::Success;
  }

  // Errors are noted instead of returned at once, so that the last step still sets the control
  // register back to addressing the memories.
  Status SelectPage(uint32_t command) const {
    FirstError error;
    error.Note(Send(ControlRegister, AddressPageSwitch));
    error.Note(Send(CommandRegister, command));
    error.Note(Send(ControlRegister, AddressMemories));
    return error.Get();
  }

  Status Send(uint16_t to, uint32_t value) const {
    WriteMmio<uint32_t>(registers_ + to, value);
    return WaitSpdSmbusReady();
  }

  // Ready means that the bus is idle and the start bit has cleared as well. The stall comes before
  // the first look, and after 1000 looks the wait is given up.
  Status WaitSpdSmbusReady() const {
    for (int waited = 0; waited < PatienceMicroseconds; ++waited) {
      gBS->Stall(1);
      if ((ReadMmio<uint32_t>(registers_ + StatusRegister) & Busy) == 0 &&
          (ReadMmio<uint32_t>(registers_ + CommandRegister) & Start) == 0) {
        return Status::Success;
      }
    }
    return Status::DeviceError;
  }

  uint64_t registers_;
  uint32_t module_;
};

}  // namespace

Result<SpdImage> ReadSpd(DimmSocket socket) {
  const SpdBus bus{TRY(LocateBusRegisters(socket)), socket};
  SpdImage spd{};
  TRY(bus.ReadSpdByte(0, spd[0]));
  // The module is there, and a byte that fails is no reason to hide the others.
  for (size_t offset = 1; offset < spd.size(); ++offset) bus.ReadSpdByte(offset, spd[offset]);
  return spd;
}

}  // namespace tavrel
