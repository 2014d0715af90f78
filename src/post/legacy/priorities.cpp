#include "post/legacy/priorities.h"

#include "core/variables/cache.h"
#include "core/variables/legacy_order.h"
#include "post/legacy/bbs_table.h"
#include "post/legacy/groups.h"

namespace tavrel {
namespace {

using namespace uefi::BbsPriority;

// Gives out the priorities from 0 on, to a table from which it has taken the earlier ones.
class Ranking {
 public:
  explicit Ranking(const BbsTable& table) : table_{table} {
    for (uefi::BbsEntry& entry : table_.Entries) {
      if (entry.BootPriority < DoNotBoot) entry.BootPriority = Unprioritized;
    }
  }

  // Of a group's entries those that are enabled, and whose present priority is `eligible`.
  void Rank(std::span<const uint16_t> entries, bool (*eligible)(uint16_t priority)) {
    for (const uint16_t entry : entries) {
      uefi::BbsEntry* device = IsEnabledEntry(entry) ? table_.At(entry) : nullptr;
      if (device != nullptr && eligible(device->BootPriority)) device->BootPriority = next_++;
    }
  }

  void RankStoredGroups(std::span<const uint16_t> options, bool (*eligible)(uint16_t priority)) {
    const Buffer order = GetVariableAlloc(LegacyDevOrderVariable).ValueOr({});
    for (const uint16_t number : options) {
      if (const auto* option = FindBootOption(number))
        Rank(ReadLegacyGroupEntries(order, *option).ValueOr({}), eligible);
    }
  }

  bool IsEmpty() const { return next_ == 0; }

 private:
  BbsTable table_;
  uint16_t next_ = 0;
};

Result<OptionOrder> ChosenEntries(const BootOptionRecord& option, std::optional<size_t> onlyDevice) {
  if (onlyDevice) return OptionOrder::CopyOf({&option.LegacyDevices[*onlyDevice].BbsIndex, 1});
  return ReadLegacyGroupEntries(TRY(GetSetupVariable(FixedVariable::LegacyDevOrder)), option);
}

}  // namespace

Status PrepareBbsPriorities(std::span<const uint16_t> options) {
  Ranking{TRY(GetBbsTable())}.RankStoredGroups(
      options, [](uint16_t priority) { return priority != 0 && priority != DoNotBoot; });
  return Status::Success;
}

Status SetLegacyBootPriorities(const BootOptionRecord& option, std::optional<size_t> onlyDevice) {
  Ranking ranking{TRY(GetBbsTable())};
  ranking.Rank(TRY(ChosenEntries(option, onlyDevice)), [](uint16_t) { return true; });
  if (ranking.IsEmpty()) return Status::Unsupported;
  ranking.RankStoredGroups(ReadOptionOrder(BootOrderVariable).ValueOr({}),
                           [](uint16_t priority) { return priority == Unprioritized; });
  return Status::Success;
}

}  // namespace tavrel
