#include "post/legacy/groups.h"

#include "core/variables/cache.h"
#include "core/variables/legacy_order.h"
#include "core/variables/order_lists.h"
#include "post/legacy/bbs_table.h"

namespace tavrel {
namespace {

// For the forms to go by: the number of groups, and of the devices in the group that is being edited.
constexpr VariableName GroupCountVariable{u"LegacyDev", LegacyDevOrderVariable.Vendor};
constexpr VariableName OpenGroupSizeVariable{u"LegacyGroup", LegacyDevOrderVariable.Vendor};

BootOptionRecord& RecordOf(uint16_t number) {
  return *std::ranges::find(gBootOptions, number, &BootOptionRecord::Number);
}

bool IsLegacyDeviceDisabled(const BbsTable& table, size_t index) {
  const auto path = table.PathOf(index);
  if (!path) return true;
  const Buffer disabled = GetVariableAlloc(DisabledDevsVariable).ValueOr({});
  for (ByteSpan rest = disabled; const auto listed = DevicePathView::Validate(rest);) {
    if (*listed == *path) return true;
    rest = rest.subspan(listed->Bytes().size());
  }
  return false;
}

// Where there are several groups of a type, an option can name the first device of its own in a second path.
bool MatchLegacyGroupDevice(const BootOptionRecord& option, const BbsTable& table, size_t index) {
  const auto path = table.PathOf(index);
  if (option.FurtherPaths.empty() || !path) return true;
  const auto wanted = DevicePathView::Validate(option.FurtherPaths);
  return wanted && *wanted == *path;
}

// Without those that the table does not have, and with no device twice.
Result<OptionOrder> ExistingEntries(const LegacyGroup& group, const BbsTable& table) {
  OptionOrder existing;
  for (const uint16_t entry : TRY(group.Entries())) {
    const uint16_t index = BbsIndexOf(entry);
    if (table.At(index) == nullptr || std::ranges::count(existing, index, BbsIndexOf) != 0) continue;
    TRY(existing.Append(entry));
  }
  return existing;
}

void SettleDisabledEntries(OptionOrder& entries, const BbsTable& table) {
  for (uint16_t& entry : entries) {
    if (!IsEnabledEntry(entry) && !IsLegacyDeviceDisabled(table, BbsIndexOf(entry))) entry = BbsIndexOf(entry);
  }
  for (uint16_t& entry : entries) {
    uint16_t* enabled = std::find_if(&entry, entries.end(), IsEnabledEntry);
    if (enabled != entries.end()) std::swap(entry, *enabled);
  }
}

// Hands the groups of the stored order out to the options, each group once.
class GroupBuilder {
 public:
  GroupBuilder(const BbsTable& table, ByteSpan stored) : table_{table}, stored_{stored} {}

  // Answers whether there is a group for it.
  Result<bool> Add(const BootOptionRecord& option) {
    const auto node = option.Path.View().FirstNode().As<uefi::BbsPathNode>();
    for (ByteReader in{stored_}; node && !in.AtEnd();) {
      const LegacyGroup group = TRY(ReadLegacyGroup(in));
      if (group.DeviceType != node->DeviceType || std::ranges::count(matches_, group.Offset, &Match::Source) != 0)
        continue;
      auto entries = TRY(ExistingEntries(group, table_));
      if (entries.empty() || !MatchLegacyGroupDevice(option, table_, BbsIndexOf(entries[0]))) continue;
      SettleDisabledEntries(entries, table_);
      TRY(Take(option.Number, group, entries));
      return true;
    }
    return false;
  }

  Status Commit() {
    TRY(writer_.Store());
    for (Match& match : matches_) RecordOf(match.Option).LegacyDevices = std::move(match.Devices);
    return Status::Success;
  }

  size_t GroupCount() const { return matches_.size(); }

 private:
  struct Match {
    uint16_t Option;
    size_t Source;
    List<LegacyDeviceEntry> Devices;
  };

  Status Take(uint16_t option, const LegacyGroup& group, std::span<const uint16_t> entries) {
    Match match{option, group.Offset};
    for (const uint16_t entry : entries)
      TRY(match.Devices.Append(TRY(DescribeLegacyDevice(table_, BbsIndexOf(entry)))));
    TRY(writer_.AddGroup(option, group.DeviceType, entries));
    return matches_.Append(std::move(match));
  }

  const BbsTable& table_;
  ByteSpan stored_;
  LegacyOrderWriter writer_;
  List<Match> matches_;
};

Result<size_t> RebuildGroups(const BbsTable& table, OptionOrder& bootOrder) {
  const auto stored = GetVariableAlloc(LegacyDevOrderVariable);
  if (stored.Error() == Status::NotFound || bootOrder.empty()) return 0;
  TRY(stored.Error());

  GroupBuilder builder{table, *stored};
  OptionOrder kept;
  for (const uint16_t number : bootOrder) {
    const BootOptionRecord* option = FindBootOption(number);
    if (option != nullptr && (!option->IsLegacy() || TRY(builder.Add(*option)))) TRY(kept.Append(number));
  }
  TRY(builder.Commit());
  bootOrder = std::move(kept);
  return builder.GroupCount();
}

}  // namespace

Status BuildLegacyDeviceGroups(OptionOrder& bootOrder) {
  const auto groups = static_cast<uint16_t>(TRY(RebuildGroups(TRY(GetBbsTable()), bootOrder)));
  SetVariable(GroupCountVariable, uefi::VariableAttribute::BootService, BytesOf(groups));
  SetVariable(OpenGroupSizeVariable, uefi::VariableAttribute::BootService, BytesOf(uint16_t{0}));
  return Status::Success;
}

Result<OptionOrder> ReadLegacyGroupEntries(ByteSpan legacyOrder, const BootOptionRecord& option) {
  if (option.LegacyDevices.empty()) return Status::NotFound;
  ByteReader in{legacyOrder};
  TRY(in.Seek(option.LegacyGroupOffset));
  return TRY(ReadLegacyGroup(in)).Entries();
}

StringView GetLegacyGroupFirstName(const BootOptionRecord& option) {
  const Buffer order = GetSetupVariable(FixedVariable::LegacyDevOrder).ValueOr({});
  const OptionOrder entries = ReadLegacyGroupEntries(order, option).ValueOr({});
  if (entries.empty()) return option.Description;
  if (entries[0] == gUnusedBootNumber) return u"Disabled in BBS Order";
  const auto* first = std::ranges::find(option.LegacyDevices, entries[0], &LegacyDeviceEntry::BbsIndex);
  return first != option.LegacyDevices.end() ? first->Name : option.Description;
}

Status LegacyOrderWriter::AddGroup(uint16_t option, uint32_t deviceType, std::span<const uint16_t> entries) {
  TRY(places_.Append({option, bytes_.size()}));
  return AppendLegacyGroup(bytes_, deviceType, entries);
}

Status LegacyOrderWriter::Store() const {
  TRY(SetVariable(LegacyDevOrderVariable, uefi::VariableAttribute::Persistent, bytes_));
  for (const Place& place : places_) RecordOf(place.Option).LegacyGroupOffset = place.Offset;
  return Status::Success;
}

}  // namespace tavrel
