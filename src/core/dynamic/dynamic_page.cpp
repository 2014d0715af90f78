#include "core/dynamic/dynamic_page.h"

#include "base/format.h"
#include "core/browser/callbacks.h"
#include "core/dynamic/boot_lists.h"
#include "core/dynamic/clone.h"
#include "core/dynamic/item_choices.h"
#include "core/dynamic/item_links.h"
#include "core/dynamic/shared_strings.h"
#include "core/hii/languages.h"
#include "core/variables/values.h"

namespace tavrel {
namespace {

// In place of a question id: the driver is to bring its list up to date.
constexpr uint16_t RefreshListCode = 0xFFFE;

Status IgnoreAllButLackOfMemory(Status status) { return status == Status::OutOfResources ? status : Status::Success; }

Status AddDynamicControl(PageRows& rows, ControlRecord record, GuidListKind kind, uint16_t item) {
  if (record.Type == ControlType::Submenu) TRY(IgnoreAllButLackOfMemory(FixDynamicControlPrompt(record, kind, item)));
  return rows.Records.Append(record);
}

// As the mark's variable has it, which need not be the truth.
size_t ReadItemCount(const ConditionTarget& mark) {
  if (FieldText(gVariableList[mark.Variable].Name) == PlatformLangCodesVariable.Name) return 1;
  // These two are written behind the cache's back.
  if (mark.Variable == FixedVariable::DynamicEntries || mark.Record->Kind == GuidListKind::HealthControllers)
    RefreshCacheEntry(mark.Variable);
  return GetControlNumber(mark.Variable, 0, sizeof(uint16_t)).ValueOr(0);
}

// The options among which the hidden ones get no row; none for any other list.
Result<List<ListedOption>> ListSkippableOptions(const ControlRecord& original, const ConditionTarget& mark) {
  using namespace FixedVariable;
  constexpr VariableIndex ListingAll[] = {AddBootOption, DeleteBootOption, AddDriverOption, DeleteDriverOption};
  if (std::ranges::count(ListingAll, original.Variable) != 0) return List<ListedOption>{};
  if (mark.Variable == BootOptionCount || mark.Variable == BootNowCount) return ListOptions(OptionKind::Boot);
  return mark.Variable == DriverOptionCount ? ListOptions(OptionKind::Driver) : List<ListedOption>{};
}

// The prompt is a driver's text, and so no format: its first "%d" alone becomes the number.
Result<StringId> NumberPrompt(const ControlRecord& original, size_t number) {
  constexpr StringView Gap = u"%d";
  const String prompt = GetHiiStringSafe(original.Hii, original.Prompt);
  const StringView text = prompt;
  const size_t gap = text.find(Gap);
  if (gap == StringView::npos) return original.Prompt;
  return GetSharedStringId(original.Hii,
                           TRY(Format(u"%s%d%s", text.substr(0, gap), number, text.substr(gap + Gap.size()))));
}

Status CloneDynamicControl(PageRows& rows, const ControlRecord& original, const ConditionTarget& mark) {
  const GuidListKind kind = mark.Record->Kind;
  if (mark.Record->Flags.Has(GuidListFlag::AskDriver)) SendChangedCallback(original.Hii, RefreshListCode, *mark.Record);
  const bool isPosition = original.Question.Is(ifr::Op::OneOf);
  const bool bootsOption = original.Type == ControlType::Submenu && kind == GuidListKind::BootOptions;
  const auto choices =
      isPosition ? TRY(BuildItemChoices(original, kind)) : ItemChoices{.Positions = CountLinkItems(kind)};
  const auto skippable = TRY(ListSkippableOptions(original, mark));
  // The stored count has 16 bits.
  const auto count = static_cast<uint16_t>(std::min(ReadItemCount(mark), choices.Positions.value_or(SIZE_MAX)));
  if (kind == GuidListKind::DriverFormsets && !isPosition) LogUnlistedFormsets(count);

  for (uint16_t index = 0, position = 0; index < count; ++index) {
    if (index < skippable.size() && skippable[index].Hidden) continue;
    // An order has its hidden options last. A link, though, must name the very option that it boots.
    const uint16_t item = bootsOption ? index : position++;
    ClonedControl clone = TRY(CloneControlOpcodes(original, mark, item, choices.Options));
    if (isPosition) {
      clone.Record.Prompt = TRY(NumberPrompt(original, item + 1));
      clone.Record.AssignedOffset = choices.FirstOffset + item * sizeof(uint16_t);
    }
    TRY(rows.Opcodes.Append(std::move(clone.Opcodes)));
    TRY(AddDynamicControl(rows, clone.Record, kind, item));
  }
  gCacheChanged = false;
  return Status::Success;
}

}  // namespace

Result<PageRows> ExpandDynamicPage(PageNumber number) {
  PageRows rows;
  for (const ControlRecord& record : gPageList[number].Controls) {
    const auto mark = FindConditionTarget(record);
    rows.IsDynamic |= mark.has_value();
    if (!mark) {
      TRY(rows.Records.Append(record));
    } else if (mark->Value != ConditionTarget::Template) {
      TRY(AddDynamicControl(rows, record, mark->Record->Kind, mark->Value));
    } else {
      TRY(IgnoreAllButLackOfMemory(CloneDynamicControl(rows, record, *mark)));
    }
  }
  return rows;
}

}  // namespace tavrel
