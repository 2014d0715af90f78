#include "board/memtuna/selection.h"

#include "base/format.h"
#include "core/hii/strings.h"
#include "resources/string_ids.h"

namespace tavrel {

bool MemtunaSelection::IsTicked(const MemtunaModule& module, TimingCell cell) const {
  return module.Slot == module_.Slot && groups_[cell.Row] == cell.Group;
}

void MemtunaSelection::ToggleCell(const MemtunaModule& module, TimingCell cell) {
  if (module.Text(cell).empty()) return;
  if (module.Slot != module_.Slot) groups_ = {};
  module_ = module;
  std::optional<int>& ticked = groups_[cell.Row];
  if (!ticked) {
    ticked = cell.Group;
  } else if (ticked == cell.Group) {
    ticked.reset();
  }
}

void MemtunaSelection::ToggleColumn(const MemtunaModule& module, int group) {
  if (!module.HasGroup(group)) return;
  Groups column;
  for (int row = 0; row < MemtunaRowCount; ++row) {
    if (!module.Text({group, row}).empty()) column[row] = group;
  }
  groups_ = module.Slot == module_.Slot && groups_ == column ? Groups{} : column;
  module_ = module;
}

TickedTimings MemtunaSelection::Values() const {
  TickedTimings values;
  for (int row = 0; row < MemtunaRowCount; ++row) {
    if (const auto group = groups_[row]) values[row] = module_.Value({*group, row});
  }
  return values;
}

Result<String> MemtunaSelection::Confirmation() const {
  String text = ProgramString(Str::MemtunaUpdateHeading);
  for (int row = 0; row < MemtunaRowCount; ++row) {
    const auto group = groups_[row];
    if (!group) continue;
    const StringView name = TextOrEmpty(module_.Data->RowNames[row]);
    TRY(text.Append(TRY(Format(u"              >>> %s = %s\n", name, module_.Text({*group, row})))));
  }
  return Format(u"\n%s             %s\n", text.View(), ProgramString(Str::MemtunaUpdatePrompt).View());
}

}  // namespace tavrel
