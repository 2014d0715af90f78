// The options as the dynamic pages of setup list them.
#include "core/dynamic/boot_lists.h"
#include "core/variables/values.h"
#include "post/boot/boot_list.h"

namespace tavrel {
namespace {

// By its number, which holds when the options are loaded anew.
std::optional<uint16_t> gLegacyGroupOption;

Result<List<const BootOptionRecord*>> ListLegacyGroups() {
  List<const BootOptionRecord*> groups;
  for (const BootOptionRecord& option : gBootOptions) {
    if (option.IsLegacy() && !option.IsHidden()) TRY(groups.Append(&option));
  }
  return groups;
}

const BootOptionRecord* FindOpenGroup() { return gLegacyGroupOption ? FindBootOption(*gLegacyGroupOption) : nullptr; }

}  // namespace

Result<List<ListedOption>> ListOptions(OptionKind kind) {
  const bool boot = kind == OptionKind::Boot;
  List<ListedOption> listed;
  for (const BootOptionRecord& option : boot ? gBootOptions : gDriverOptions) {
    const StringView name = boot ? GetBootOptionDisplayName(option) : option.Description.View();
    TRY(listed.Append({option.Number, option.IsHidden(), TRY(String::From(name))}));
  }
  return listed;
}

Result<List<uint16_t>> ListLegacyGroupTypes() {
  List<uint16_t> types;
  for (const BootOptionRecord* group : TRY(ListLegacyGroups()))
    TRY(types.Append(ReadPadded<uefi::BbsPathNode>(group->Path.Bytes()).DeviceType));
  return types;
}

void OpenLegacyGroup(size_t index) {
  if (const auto groups = ListLegacyGroups(); groups && index < groups->size())
    gLegacyGroupOption = (*groups)[index]->Number;
  PublishLegacyDeviceCount();
}

void PublishLegacyDeviceCount() {
  if (const BootOptionRecord* group = FindOpenGroup())
    SetControlNumber(FixedVariable::LegacyDeviceCount, 0, sizeof(uint16_t), group->LegacyDevices.size());
}

Result<OpenGroup> DescribeOpenLegacyGroup() {
  const BootOptionRecord* option = FindOpenGroup();
  if (option == nullptr) return Status::NotFound;
  OpenGroup group{option->LegacyGroupOffset};
  for (const LegacyDeviceEntry& device : option->LegacyDevices)
    TRY(group.Devices.Append({device.BbsIndex, false, TRY(String::From(device.Name))}));
  return group;
}

}  // namespace tavrel
