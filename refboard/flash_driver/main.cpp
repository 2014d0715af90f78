// flash_driver.efi: what an update image of this board carries to have itself written.
#include "base/protocol.h"
#include "protocols/flarion.h"

namespace tavrel::refboard {

extern "C" Status EfiMain(Handle, uefi::SystemTable* systemTable) {
  UseSystemTable(systemTable);
  const auto* service = TRY(RequireProtocol<FlarionProtocol>());
  auto* device = TRY(RequireProtocol<FlashDeviceProtocol>());
  service->OpenProgressBox(service->Title, nullptr, FlashWarning::Firmware);
  constexpr size_t Blocks = FlashSize / FlashBlockSize;
  uint64_t done = 0;
  return service->ProgramRange(device, service->Image, Blocks, FlashAddress, &done, Blocks);
}

}  // namespace tavrel::refboard
