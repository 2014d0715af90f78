#include "core/forms/form_table.h"

namespace tavrel {

Result<FormTable> FormTable::Build(Opcode formset, size_t firstPageNumber) {
  FormTable table;
  table.firstPageNumber_ = firstPageNumber;
  TRY(table.CollectForms(formset));
  if (firstPageNumber + table.nodes_.size() > NoPage) return Status::Unsupported;
  // A loop is cut at the form that was mentioned first, which is the one that the user reaches first.
  for (const Position start : TRY(table.FollowLinks())) table.BreakLoopFrom(start);
  return table;
}

PageNumber FormTable::FormIdToPageIndex(FormId id) const {
  const auto position = Find(id);
  return position ? firstPageNumber_ + *position : MainPage;
}

PageNumber FormTable::ParentOf(PageNumber page) const {
  const Position position = page - firstPageNumber_;
  return position != Root ? firstPageNumber_ + nodes_[position].Parent : MainPage;
}

Status FormTable::CollectForms(Opcode formset) {
  for (Opcode opcode = formset, end = formset.ScopeEnd(); opcode != end; opcode = NextOutsideForms(opcode)) {
    if (!IsForm(opcode)) continue;
    TRY(sortedIds_.Append({opcode.As<ifr::Form>().FormId, nodes_.size()}));
    TRY(nodes_.Append({opcode}));
  }
  std::ranges::sort(sortedIds_);
  return Status::Success;
}

// Sets the parents, and lists the forms in the order in which they are first defined or linked to.
Result<List<FormTable::Position>> FormTable::FollowLinks() {
  List<Position> mentions;
  const auto mention = [&](Position position) {
    return std::exchange(nodes_[position].Mentioned, true) ? Status::Success : mentions.Append(position);
  };
  for (Position holder = Root; holder < nodes_.size(); ++holder) {
    TRY(mention(holder));
    for (const Opcode opcode : nodes_[holder].Form.Scope()) {
      if (!opcode.Is(ifr::Op::Ref)) continue;
      const auto target = Find(opcode.As<ifr::Ref>().FormId);
      if (!target || *target == Root || *target == holder) continue;
      nodes_[*target].Parent = holder;
      TRY(mention(*target));
    }
  }
  return mentions;
}

void FormTable::BreakLoopFrom(Position start) {
  size_t steps = 0;
  for (Position at = start; at != Root && !nodes_[at].ReachesRoot; at = nodes_[at].Parent) {
    if (++steps < nodes_.size()) continue;
    nodes_[start].Parent = Root;
    break;
  }
  nodes_[start].ReachesRoot = true;
}

// Of several forms with one id, the last.
std::optional<FormTable::Position> FormTable::Find(FormId id) const {
  const Key* after = std::ranges::upper_bound(sortedIds_, id, {}, &Key::Id);
  if (after == sortedIds_.begin() || after[-1].Id != id) return std::nullopt;
  return after[-1].Of;
}

}  // namespace tavrel
