#include "refboard/stock_menu.h"

#include "base/load_option.h"
#include "base/option_variables.h"
#include "uefi/boot_manager.h"

namespace tavrel::refboard {
namespace {

// It gives its own menu a boot option, the last in the order, and two hot keys with the lowest free numbers.
constexpr StringView MenuDescription = u"UiApp";

// Only the menu's own keys: one that the operating system made for the option that the menu took goes on with it.
Status RemoveHotKeysOf(uint16_t option, ByteSpan menu) {
  uint32_t crc = 0;
  TRY(gBS->CalculateCrc32(menu.data(), menu.size(), &crc));
  for (uint16_t number = 0;; ++number) {
    const OptionVariable variable{OptionKind::Key, number};
    const auto key = variable.Read();
    if (!key) return Status::Success;
    const auto header = ReadAt<uefi::KeyOptionHeader>(*key);
    if (header && header->BootOption == option && header->BootOptionCrc == crc) {
      TRY(DeleteVariable(variable.Identity()));
    }
  }
}

VariableName CopyOf(const OptionVariable& option) { return {option.Identity().Name, Shelter}; }

}  // namespace

Status RemoveStockMenu() {
  auto order = TRY(ReadOptionOrder(BootOrderVariable));
  if (order.empty()) return Status::NotFound;
  const OptionVariable last{OptionKind::Boot, order.back()};
  const Buffer menu = TRY(last.Read());
  if (TRY(ParseLoadOption(menu)).Description != MenuDescription) return Status::NotFound;

  TRY(RemoveHotKeysOf(last.Number(), menu));
  order.Truncate(order.size() - 1);
  TRY(WriteOptionOrder(BootOrderVariable, order));
  const auto taken = GetVariableAlloc(CopyOf(last));
  if (!taken) return DeleteVariable(last.Identity());
  return SetVariable(last.Identity(), uefi::VariableAttribute::Persistent, *taken);
}

Status RefreshBootOptionCopies() {
  List<OptionVariable> options;
  TRY(ListOptionVariables(options));
  for (const OptionVariable& option : options) {
    if (option.Kind() != OptionKind::Boot) continue;
    TRY(SetVariable(CopyOf(option), uefi::VariableAttribute::Persistent, TRY(option.Read())));
  }
  List<OptionVariable> copies;
  TRY(ListOptionVariables(copies, Shelter));
  for (const OptionVariable& copy : copies) {
    if (copy.Kind() == OptionKind::Boot && !copy.Read()) TRY(DeleteVariable(CopyOf(copy)));
  }
  return Status::Success;
}

}  // namespace tavrel::refboard
