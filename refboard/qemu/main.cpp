// refboard.efi. QEMU's firmware starts it (-kernel) just before it would begin to boot by itself.
#include "base/protocol.h"
#include "platform/hardware.h"
#include "refboard/board.h"
#include "refboard/log.h"
#include "refboard/qemu/qemu.h"
#include "refboard/scenario.h"
#include "uefi/dxe_services.h"

namespace tavrel::refboard {
namespace {

constexpr uint16_t DebugPort = 0x402;

Buffer gVolumeFromHost;

void WriteToDebugPort(AsciiView text) {
  for (const char character : text) WritePort<uint8_t>(DebugPort, character);
}

// The firmware's dispatcher finds the driver in the volume, as it does in a board's flash.
Status DispatchVolume() {
  const auto* services = static_cast<uefi::DxeServices*>(GetSystemConfigurationTable(uefi::DxeServices::Id));
  if (services == nullptr) return Status::NotFound;
  gVolumeFromHost = ReadHostFile("opt/tavrel/volume").ValueOr({});
  const ByteSpan volume = gVolumeFromHost.empty() ? EmbeddedVolume() : gVolumeFromHost;
  Handle handle = nullptr;
  TRY(services->ProcessFirmwareVolume(volume.data(), volume.size(), &handle));
  if (ScenarioFlag("boot.stack_gauge")) GaugeStackUntilBoot();
  if (ScenarioFlag("boot.stopwatch")) TimeDriverUntilBoot();
  return services->Dispatch();
}

// The board never returns to the firmware's own boot manager.
[[noreturn]] void Halt() {
  for (;;) asm volatile("hlt");
}

}  // namespace

extern "C" Status EfiMain(Handle image, uefi::SystemTable* systemTable) {
  MarkBoardEntry();
  UseSystemTable(systemTable);
  DisplaceStockBootManager();
  HideOwnFileSystem(image);
  const Buffer scenario = ReadHostFile("opt/tavrel/scenario").ValueOr({});
  const Status status = RunBoard({AsciiFromBytes(scenario), DispatchVolume, WriteToDebugPort, MapFlashFile()});
  Log("halted: %r", status);
  Halt();
}

}  // namespace tavrel::refboard
