#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

// The forms of one form set as a tree of pages, numbered in form order. A form's parent is the last other form that
// links to it, or else the first form.
class FormTable {
 public:
  static Result<FormTable> Build(Opcode formset, size_t firstPageNumber);

  // MainPage when there is no such form.
  PageNumber FormIdToPageIndex(FormId id) const;
  // MainPage for the first form.
  PageNumber ParentOf(PageNumber page) const;

 private:
  // Positions count the forms from the first.
  using Position = size_t;
  static constexpr Position Root = 0;

  struct Node {
    Opcode Form;
    Position Parent = Root;
    bool Mentioned = false;
    bool ReachesRoot = false;
  };
  struct Key {
    FormId Id;
    Position Of;

    auto operator<=>(const Key&) const = default;
  };

  Status CollectForms(Opcode formset);
  Result<List<Position>> FollowLinks();
  void BreakLoopFrom(Position start);
  std::optional<Position> Find(FormId id) const;

  size_t firstPageNumber_ = 0;
  List<Node> nodes_;
  List<Key> sortedIds_;
};

// What follows an opcode among those of a form set that stand outside its forms.
inline Opcode NextOutsideForms(Opcode opcode) { return IsForm(opcode) ? opcode.AfterScope() : opcode.Next(); }

}  // namespace tavrel
