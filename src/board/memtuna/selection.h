#pragma once

#include "board/memtuna/modules.h"
#include "board/memtuna/setup_timings.h"

namespace tavrel {

// The ticks: at most one in each row, all of one module, and none in an empty cell.
class MemtunaSelection {
 public:
  bool IsEmpty() const { return groups_ == Groups{}; }
  bool IsTicked(const MemtunaModule& module, TimingCell cell) const;

  // A row that has its tick in another column keeps it.
  void ToggleCell(const MemtunaModule& module, TimingCell cell);
  void ToggleColumn(const MemtunaModule& module, int group);

  TickedTimings Values() const;
  // The question that lists the ticked values.
  Result<String> Confirmation() const;

 private:
  using Groups = std::array<std::optional<int>, MemtunaRowCount>;

  MemtunaModule module_{};
  Groups groups_;  // The ticked column of each row.
};

}  // namespace tavrel
