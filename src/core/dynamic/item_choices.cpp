#include "core/dynamic/item_choices.h"

#include "core/dynamic/boot_lists.h"
#include "core/dynamic/item_links.h"
#include "core/dynamic/shared_strings.h"
#include "core/hii/languages.h"
#include "core/variables/legacy_order.h"
#include "core/variables/order_lists.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

Status Offer(ItemChoices& choices, HiiHandle hii, StringView text, uint64_t value) {
  // An option without a text could not be chosen.
  return choices.Options.Append({TRY(GetSharedStringId(hii, text.empty() ? u" " : text)), value});
}

Result<ItemChoices> BuildOrderOptions(HiiHandle hii, std::span<const ListedOption> items, uint16_t disabledValue,
                                      size_t firstOffset = 0) {
  ItemChoices choices{.FirstOffset = firstOffset, .Positions = items.size()};
  for (const ListedOption& item : items) {
    if (!item.Hidden) TRY(Offer(choices, hii, item.Name, item.Number));
  }
  TRY(Offer(choices, hii, ProgramString(Str::Disabled), disabledValue));
  return choices;
}

Result<ItemChoices> BuildLegacyOrderOneOfOptions(HiiHandle hii) {
  const OpenGroup group = TRY(DescribeOpenLegacyGroup());
  return BuildOrderOptions(hii, group.Devices, gUnusedBootNumber, group.Offset + sizeof(LegacyGroupHeader));
}

Result<ItemChoices> BuildLanguageOneOfOptions(HiiHandle hii) {
  ItemChoices choices{.Positions = 1};
  for (const Language& language : gLanguageTable) TRY(Offer(choices, hii, language.Name, choices.Options.size()));
  return choices;
}

}  // namespace

Result<ItemChoices> BuildItemChoices(const ControlRecord& question, GuidListKind kind) {
  if (kind == GuidListKind::BootOptions && question.Variable == FixedVariable::BootOrder)
    return BuildOrderOptions(question.Hii, TRY(ListOptions(OptionKind::Boot)), gUnusedBootNumber);
  if (kind == GuidListKind::DriverOptions && question.Variable == FixedVariable::DriverOrder)
    return BuildOrderOptions(question.Hii, TRY(ListOptions(OptionKind::Driver)), gUnusedDriverNumber);
  if (kind == GuidListKind::LegacyGroups) return BuildLegacyOrderOneOfOptions(question.Hii);
  if (kind == GuidListKind::Languages) return BuildLanguageOneOfOptions(question.Hii);
  return ItemChoices{.Positions = CountLinkItems(kind)};
}

}  // namespace tavrel
