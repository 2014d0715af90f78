#pragma once

#include <functional>

#include "display/layers/layer.h"

namespace tavrel {

// The picture on the screen. It is never cleared: each redraw paints over the one before.
//
// Setup shows a whole page again for every key, so the work is done tile by tile, and only where it can matter.
// A tile keeps a hash of its recipe: the layers drawn on it since an opaque one last covered it. When a redraw
// comes to the same recipe, the tile is not touched. Otherwise it is painted from its topmost opaque layer on, and
// counts as changed only if a pixel differs.
class Composition {
 public:
  static Result<Composition> Create(Size size);

  PixelView Pixels() const { return pixels_; }

  // Draws the visible layers from the bottom up, and fills the snapshots among them.
  void Compose(LayerList& layers);

  // For when the display no longer shows what it was sent.
  void MarkAllChanged();
  // Calls send(area) for what has changed since the last call.
  void TakeChanges(auto send) {
    for (int row = 0; row < rows_; ++row) {
      ForEachRun(row, &Tile::Changed, [&](std::span<Tile> run, const Rect& area) {
        for (Tile& tile : run) tile.Changed = false;
        send(area);
      });
    }
  }
  // A copy of such an area to draw on, in the same coordinates and with the same stride, until the next use.
  Canvas WorkingCopy(const Rect& area);

 private:
  static constexpr Size TileSize{64, 16};

  struct Tile {
    uint64_t Recipe = 0;
    uint64_t PaintedRecipe = 0;
    const Layer* Floor = nullptr;  // The topmost layer of this redraw that hides all beneath it.
    bool Changed = false;

    bool IsStale() const { return Recipe != PaintedRecipe; }
  };

  static uint64_t Fingerprint(const Layer& layer);
  void Plan(const Layer& layer);
  void PaintStaleTiles(const Layer* first, const Layer* end);
  void PaintRun(std::span<Tile> run, const Rect& area, const Layer* first, const Layer* end);
  Canvas Strip(const Rect& area);

  std::span<Tile> TileRow(int row) { return std::span{tiles_}.subspan(static_cast<size_t>(row) * columns_, columns_); }

  // Calls visit(tiles, area) for each run of neighbouring tiles that are wanted and have the same floor.
  void ForEachRun(int row, auto wanted, auto visit) {
    const std::span<Tile> tiles = TileRow(row);
    for (int first = 0, end = 1; first < columns_; first = end++) {
      if (!std::invoke(wanted, tiles[first])) continue;
      while (end < columns_ && std::invoke(wanted, tiles[end]) && tiles[end].Floor == tiles[first].Floor) ++end;
      const Rect area{first * TileSize.Width, row * TileSize.Height, (end - first) * TileSize.Width, TileSize.Height};
      visit(tiles.subspan(first, end - first), area.Intersection(pixels_.Bounds()));
    }
  }

  Bitmap pixels_;
  Bitmap strip_;  // One row of tiles is painted here, where it stays in the processor's cache.
  List<Tile> tiles_;
  int columns_ = 0;
  int rows_ = 0;
};

}  // namespace tavrel
