#include "base/protocol.h"
#include "refboard/qemu/qemu.h"
#include "refboard/stock_menu.h"
#include "refboard/variable_overlay.h"
#include "uefi/acpi.h"
#include "uefi/loaded_image.h"
#include "uefi/simple_file_system.h"

namespace tavrel::refboard {
namespace {

// It has told ACPI of its own logo, and an operating system takes the first such table.
Status RemoveStockLogoTable() {
  auto* acpi = TRY(RequireProtocol<uefi::AcpiTable>());
  const auto* list = TRY(RequireProtocol<uefi::AcpiTableList>());
  for (size_t index = 0;; ++index) {
    const uefi::AcpiTableHeader* table = nullptr;
    uint32_t version = 0;
    size_t key = 0;
    TRY(list->GetAcpiTable(index, &table, &version, &key));
    if (table->Signature == uefi::BootGraphicsTable::Signature) return acpi->UninstallAcpiTable(acpi, key);
  }
}

}  // namespace

void DisplaceStockBootManager() {
  // For the overlay of the board's own start, when QEMU was not given the runtime driver (refboard/overlay_driver).
  ShelterGlobalVariables(StockResets, Shelter);
  RemoveStockMenu();
  RefreshBootOptionCopies();
  RemoveStockLogoTable();
}

void HideOwnFileSystem(Handle image) {
  const Handle device = HandleProtocol<uefi::LoadedImage>(image)->DeviceHandle;
  if (const auto* fileSystem = HandleProtocol<uefi::SimpleFileSystem>(device)) UninstallProtocol(device, *fileSystem);
}

}  // namespace tavrel::refboard
