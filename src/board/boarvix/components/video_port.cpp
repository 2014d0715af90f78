#include "board/boarvix/components/video_port.h"

#include "base/protocol.h"
#include "board/boarvix/pci_device.h"
#include "uefi/legacy_bios.h"

namespace tavrel {
namespace {

// The subclass of a controller that is not the primary one, and whose video BIOS does not run.
constexpr uint8_t OtherDisplaySubclass = 0x80;

constexpr uint8_t VideoInterrupt = 0x10;
constexpr uefi::RealModeRegisters DetectDisplays{.Eax = 0x5F64, .Ebx = 0x0200};
constexpr uint16_t ConnectorBits[] = {0x100, 0x400, 0x2000, 0x4000};

}  // namespace

bool BoarvixVideoPort::Initialize() {
  auto* bios = LocateProtocol<uefi::LegacyBios>();
  if (bios == nullptr || port_.Connector >= std::size(ConnectorBits) || !Answers(port_.Controller)) return false;
  if (ReadConfig<uint8_t>(port_.Controller, PciRegister::ClassAndSubclass) == OtherDisplaySubclass) return false;
  uefi::RealModeRegisters registers = DetectDisplays;
  bios->Int86(bios, VideoInterrupt, &registers);
  connected_ = (registers.Ecx & ConnectorBits[port_.Connector]) != 0;
  return connected_;
}

}  // namespace tavrel
