#include "core/base/format.h"
#include "core/base/protocol.h"
#include "core/base/variable.h"
#include "refboard/qemu/qemu.h"
#include "refboard/variable_overlay.h"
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
constexpr size_t DescriptionOffset = 6;
constexpr size_t KeyTargetOffset = 8;
constexpr VariableName BootOrder = GlobalVariable(u"BootOrder");

Status RemoveHotKeysOf(uint16_t option) {
  for (uint16_t number = 0;; ++number) {
    const String name = TRY(Format(u"Key%04X", number));
    const auto key = GetVariableAlloc(GlobalVariable(name.CString()));
    if (!key) return Status::Success;
    const auto target = ReadAt<uint16_t>(*key, KeyTargetOffset);
    if (target && *target == option) TRY(DeleteVariable(GlobalVariable(name.CString())));
  }
}

Status RemoveStockMenu() {
  Buffer order = TRY(GetVariableAlloc(BootOrder));
  const auto last = TRY(ReadAt<uint16_t>(order, order.size() - sizeof(uint16_t)));
  const String name = TRY(Format(u"Boot%04X", last));
  const Buffer option = TRY(GetVariableAlloc(GlobalVariable(name.CString())));
  ByteReader in{option};
  TRY(in.Skip(DescriptionOffset));
  if (TRY(in.TerminatedString()) != MenuDescription) return Status::NotFound;

  TRY(RemoveHotKeysOf(last));
  order.Truncate(order.size() - sizeof(last));
  TRY(SetVariable(BootOrder, uefi::VariableAttribute::Persistent, order));
  return DeleteVariable(GlobalVariable(name.CString()));
}

}  // namespace

void DisplaceStockBootManager() {
  ShelterGlobalVariables(ResetAtStart, Shelter);
  RemoveStockMenu();
}

void HideOwnFileSystem(Handle image) {
  const Handle device = HandleProtocol<uefi::LoadedImage>(image)->DeviceHandle;
  if (const auto* fileSystem = HandleProtocol<uefi::SimpleFileSystem>(device)) UninstallProtocol(device, *fileSystem);
}

}  // namespace tavrel::refboard
