#pragma once

#include "board/memtuna/selection.h"
#include "display/layers/layer.h"

namespace tavrel {

// The face of the Memtuna page: what a module is, and the table of its timings. It is the same on every screen.
class MemtunaTable {
 public:
  // Also without its picture.
  static constexpr Size Extent{544, 530};

  // The names of the rows and columns are those of the last module.
  Status Initialize(Point origin, std::span<const MemtunaModule> modules);

  // From the bottom up: the background, then a cursor if there is one, then the texts.
  void DrawBackground() { background_.Raise(); }
  Status DrawCellCursor(TimingCell cell) const;
  Status DrawHeaderCursor(int group) const;
  Status DrawModule(const MemtunaModule& module, const MemtunaSelection& ticks);

  std::optional<TimingCell> CellAt(Point position) const;
  std::optional<int> HeaderAt(Point position) const;

 private:
  Status PaintModule(const MemtunaModule& module);

  Layer background_;
  Layer values_;
  std::optional<uint8_t> paintedSlot_;
};

}  // namespace tavrel
