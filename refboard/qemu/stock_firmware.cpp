#include "base/load_option.h"
#include "base/option_variables.h"
#include "base/protocol.h"
#include "refboard/qemu/qemu.h"
#include "refboard/variable_overlay.h"
#include "uefi/acpi.h"
#include "uefi/loaded_image.h"
#include "uefi/simple_file_system.h"

namespace tavrel::refboard {
namespace {

// It resets these at each start: the first to a language that it knows, the second to 0. tools/vm/variables.py knows
// the shelter too.
constexpr StringView ResetAtStart[] = {u"PlatformLang", u"Timeout"};
constexpr Guid Shelter = "C41B7F58-62AE-4D93-B0E5-19F3A87D2C64"_guid;

// It gives its own menu a boot option, the last in the order, and two hot keys with the lowest free numbers.
constexpr StringView MenuDescription = u"UiApp";

Status RemoveHotKeysOf(uint16_t option) {
  for (uint16_t number = 0;; ++number) {
    const OptionVariable variable{OptionKind::Key, number};
    const auto key = variable.Read();
    if (!key) return Status::Success;
    const auto header = ReadAt<uefi::KeyOptionHeader>(*key);
    if (header && header->BootOption == option) TRY(DeleteVariable(variable.Identity()));
  }
}

Status RemoveStockMenu() {
  auto order = TRY(ReadOptionOrder(BootOrderVariable));
  if (order.empty()) return Status::NotFound;
  const OptionVariable last{OptionKind::Boot, order.back()};
  if (TRY(ParseLoadOption(TRY(last.Read()))).Description != MenuDescription) return Status::NotFound;

  TRY(RemoveHotKeysOf(last.Number()));
  order.Truncate(order.size() - 1);
  TRY(WriteOptionOrder(BootOrderVariable, order));
  return DeleteVariable(last.Identity());
}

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
  ShelterGlobalVariables(ResetAtStart, Shelter);
  RemoveStockMenu();
  RemoveStockLogoTable();
}

void HideOwnFileSystem(Handle image) {
  const Handle device = HandleProtocol<uefi::LoadedImage>(image)->DeviceHandle;
  if (const auto* fileSystem = HandleProtocol<uefi::SimpleFileSystem>(device)) UninstallProtocol(device, *fileSystem);
}

}  // namespace tavrel::refboard
