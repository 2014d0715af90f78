#include "post/boot/hand_offs.h"

#include "base/protocol.h"
#include "protocols/board_info.h"
#include "protocols/boot_handoff.h"
#include "uefi/acpi.h"

namespace tavrel {
namespace {

Status HandOff(const void* data, size_t size) {
  return TRY(RequireProtocol<BootHandoffDataProtocol>())->Keep(data, BootHandoffDataProtocol::PlainBytes, size, 0);
}

}  // namespace

Status PassAcpiRootBeforeBoot() {
  const void* root = GetSystemConfigurationTable(uefi::Acpi2TableGuid);
  if (root == nullptr) root = GetSystemConfigurationTable(uefi::Acpi1TableGuid);
  if (root == nullptr) return Status::NotFound;
  if (!GetVariable<uint8_t>(ExitFlagName)) HandOff(root, uefi::AcpiRootPointerSize);
  return Status::Success;
}

Status PublishBoardInfoBeforeBoot() {
  return HandOff(&TRY(RequireProtocol<BoardInfoProtocol>())->Identity, sizeof(FirmwareIdentity));
}

void CallBoardServiceBeforeBoot() {
  if (const auto* service = LocateProtocol<BoardBootServiceProtocol>()) service->BeforeBoot();
}

void CallBoardServiceAfterLaunch() {
  if (const auto* service = LocateProtocol<BoardBootServiceProtocol>()) service->AfterLaunch();
}

}  // namespace tavrel
