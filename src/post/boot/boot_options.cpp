#include "post/boot/boot_options.h"

#include "core/variables/cache.h"
#include "core/variables/order_lists.h"
#include "post/boot/option_order.h"
#include "post/keys/boot_hot_keys.h"
#include "post/names/drive_names.h"
#include "post/road/boot_flow.h"

namespace tavrel {
namespace {

Status ListFirstBootOption(List<OptionVariable>& found) {
  const auto first = TRY(ReadAt<uint16_t>(TRY(GetSetupVariable(FixedVariable::BootOrder))));
  return found.Append({OptionKind::Boot, first});
}

// A hand-over is meant to be quick: it needs only the first option, and the one that BootNext asks for.
Status ListHandOverOptions(List<OptionVariable>& found) {
  FirstError error;
  error.Note(ListFirstBootOption(found));
  if (const auto next = ReadBootNext()) error.Note(found.Append({OptionKind::Boot, *next}));
  return error.Get();
}

Status LoadRecord(const OptionVariable& variable, List<BootOptionRecord>& records) {
  // Two names can differ in case alone.
  if (FindOption(records, variable.Number()) != nullptr) return Status::AlreadyStarted;
  return records.Append({TRY(ParseLoadOption(TRY(variable.Read()))), variable.Number()});
}

Status LoadRecords(std::span<const OptionVariable> variables) {
  for (const OptionVariable& variable : variables) {
    if (variable.Kind() == OptionKind::Key) continue;
    auto& records = variable.Kind() == OptionKind::Boot ? gBootOptions : gDriverOptions;
    if (LoadRecord(variable, records) == Status::OutOfResources) return Status::OutOfResources;
  }
  return Status::Success;
}

uint16_t FindUnusedNumber(OptionRecords options) {
  uint16_t number = UINT16_MAX;
  while (number > 0 && FindOption(options, number) != nullptr) --number;
  return number;
}

}  // namespace

bool IsLegacyPath(DevicePathView path) {
  constexpr uint8_t TypeBits = 0x7F;
  const PathNode first = path.FirstNode();
  const auto type = static_cast<uefi::DevicePathType>(std::to_underlying(first.Type()) & TypeBits);
  return type == uefi::DevicePathType::BiosBoot && first.SubType() == uefi::BiosBootNode::Bbs;
}

Status LoadBootOptions() {
  gBootOptions.Clear();
  gDriverOptions.Clear();
  const bool handOver = StoredBootFlow() == BootFlow::HandOver;

  FirstError error;
  List<OptionVariable> variables;
  error.Note(handOver ? ListHandOverOptions(variables) : ListOptionVariables(variables));
  error.Note(LoadRecords(variables));
  RegisterBootHotKeys(variables);
  gUnusedBootNumber = FindUnusedNumber(gBootOptions);
  gUnusedDriverNumber = FindUnusedNumber(gDriverOptions);

  if (handOver) return error.Get();
  // Every road that shows or tells an option names it so, from the first screen or the first attempt on.
  DecorateBootOptionNames();
  // An option that we failed to load would lose its place in the order.
  if (IsError(error.Get())) return error.Get();
  error.Note(NormalizeBootOrder());
  error.Note(NormalizeDriverOrder());
  return error.Get();
}

const BootOptionRecord* FindOption(OptionRecords options, uint16_t number) {
  return FindIf(options, [number](const BootOptionRecord& option) { return option.Number == number; });
}

}  // namespace tavrel
