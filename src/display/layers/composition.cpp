/*
 * Brings the picture up to date with little painting. Compose walks the layers upwards: Plan works
 * each visible layer's Fingerprint into the Recipe of the tiles it touches, and PaintStaleTiles
 * then repaints tiles whose Recipe differs from their PaintedRecipe. A layer that awaits a
 * snapshot splits the walk, because what lies below it must be painted before it can be copied.
 * Pixels that differ set Changed, which stays set until TakeChanges sends the tile.
 */
#include "display/layers/composition.h"

namespace tavrel {
namespace {

// A tile's Recipe is that of the redraw under way. Its PaintedRecipe is one that is known to leave it as it is.
constexpr uint64_t NoRecipe = 0;

constexpr int DivideRoundingUp(int value, int divisor) { return (value + divisor - 1) / divisor; }

// The earlier hash goes into the product, so the order of the layers counts, not just which they
// are.
constexpr uint64_t Hash(uint64_t before, uint64_t value) {
  constexpr uint64_t GoldenRatio = 0x9E3779B97F4A7C15;
  const __uint128_t product = __uint128_t{before + GoldenRatio + value} * GoldenRatio;
  return static_cast<uint64_t>(product ^ product >> 64);
}

uint64_t HashOfPixels(const Bitmap& bitmap) {
  // Several hashes side by side, so that no multiplication waits for the one before.
  std::array<uint64_t, 4> lanes{};
  // Eight pixels, two for each lane.
  constexpr size_t Step = sizeof(lanes) / sizeof(Pixel);
  std::span<const Pixel> rest = bitmap.Pixels;
  for (; rest.size() >= Step; rest = rest.subspan(Step)) {
    for (size_t i = 0; i < lanes.size(); ++i) lanes[i] = Hash(lanes[i], rest[2 * i] | uint64_t{rest[2 * i + 1]} << 32);
  }
  // The size goes in as well, to tell 2 by 8 pixels from 4 by 4 of the same values.
  uint64_t hash = Hash(Hash(0, bitmap.Width), bitmap.Height);
  for (const uint64_t lane : lanes) hash = Hash(hash, lane);
  for (const Pixel pixel : rest) hash = Hash(hash, pixel);
  return hash;
}

// With no early way out, so that it is done in vectors.
bool Differ(std::span<const Pixel> a, std::span<const Pixel> b) {
  Pixel difference = 0;
  for (size_t i = 0; i < a.size(); ++i) difference |= a[i] ^ b[i];
  return difference != 0;
}

}  // namespace

Result<Composition> Composition::Create(Size size) {
  Composition composition;
  // Rounded up: 800 by 600 pixels make 13 columns and 38 rows, the last of each cut off by the
  // picture's edge.
  composition.columns_ = DivideRoundingUp(size.Width, TileSize.Width);
  composition.rows_ = DivideRoundingUp(size.Height, TileSize.Height);
  composition.pixels_ = TRY(AllocFilledBitmap(size, Black));
  composition.strip_ = TRY(AllocFilledBitmap({size.Width, TileSize.Height}, Black));
  composition.tiles_ = TRY(List<Tile>::WithSize(static_cast<size_t>(composition.columns_) * composition.rows_));
  return composition;
}

void Composition::Compose(LayerList& layers) {
  const Layer* firstUnpainted = layers.Bottom();
  for (Layer* layer = layers.Bottom(); layer != nullptr; layer = layer->above_) {
    if (!layer->IsVisible()) continue;
    if (!layer->AwaitsSnapshot()) {
      Plan(*layer);
      continue;
    }
    // The snapshot layer is the end of this stretch and is not drawn itself.
    PaintStaleTiles(firstUnpainted, layer);
    CopyRectToBuffer(layer->Edit(), {}, Pixels().Part(layer->Bounds()));
    layer->awaitsSnapshot_ = false;
    // The snapshot equals what is beneath it, so painting goes on with the layer above.
    firstUnpainted = layer->above_;
  }
  PaintStaleTiles(firstUnpainted, nullptr);
}

void Composition::MarkAllChanged() {
  // The recipes stay as they are: this asks for the tiles to be sent, not to be painted again.
  for (Tile& tile : tiles_) tile.Changed = true;
}

Canvas Composition::WorkingCopy(const Rect& area) {
  const Canvas copy = Strip(area);
  CopyRectToBuffer(copy, {}, pixels_);
  return copy;
}

// Stands for everything that decides what the layer draws.
uint64_t Composition::Fingerprint(const Layer& layer) {
  const Mixing& mix = layer.Mix;
  const auto hashOf = [](auto... values) {
    uint64_t hash = 0;
    ((hash = Hash(hash, static_cast<uint64_t>(values))), ...);
    return hash;
  };
  const auto contents = [&]() -> uint64_t {
    // An image counts by its address, which is hashed below, so its pixels must not change while
    // the address stays the same.
    if (layer.image_ != nullptr) return 0;
    // Texts are rendered anew for each redraw. Recognising one costs far less than mixing it in again.
    return layer.oneShot_ && mix.PerPixelAlpha ? HashOfPixels(layer.pixels_) : layer.edition_;
  };
  return hashOf(reinterpret_cast<uintptr_t>(layer.image_), contents(), layer.Position.X, layer.Position.Y,
                mix.PerPixelAlpha, mix.KeyTransparent, mix.UseLayerAlpha, mix.Alpha, mix.SmoothEdges, mix.KeyColor);
}

void Composition::Plan(const Layer& layer) {
  const Rect area = layer.Bounds().Intersection(pixels_.Bounds());
  if (area.IsEmpty()) return;
  const uint64_t fingerprint = Fingerprint(layer);
  const bool opaque = layer.Mix.HidesBackground();
  for (int row = area.Y / TileSize.Height; row * TileSize.Height < area.Bottom(); ++row) {
    const int top = row * TileSize.Height;
    const bool hidesRow = opaque && area.Y <= top && area.Bottom() >= std::min(top + TileSize.Height, pixels_.Height);
    const std::span<Tile> tiles = TileRow(row);
    for (int column = area.X / TileSize.Width; column * TileSize.Width < area.Right(); ++column) {
      const int left = column * TileSize.Width;
      Tile& tile = tiles[column];
      // A tile cut off by the picture's edge needs to be covered only up to there. A layer from
      // column 32 to 192 covers tiles 1 and 2 in full but tile 0 in part, so tile 0 keeps its
      // earlier recipe and adds to it.
      if (hidesRow && area.X <= left && area.Right() >= std::min(left + TileSize.Width, pixels_.Width)) {
        // Starts the recipe anew, so that a change further down, which cannot be seen here, causes
        // no repaint.
        tile.Recipe = fingerprint;
        tile.Floor = &layer;
      } else {
        tile.Recipe = Hash(tile.Recipe, fingerprint);
      }
    }
  }
}

void Composition::PaintStaleTiles(const Layer* first, const Layer* end) {
  // A tile with NoRecipe has had no layer planned on it since the last painting and is left alone.
  const auto needsPaint = [](const Tile& tile) { return tile.Recipe != NoRecipe && tile.IsStale(); };
  for (int row = 0; row < rows_; ++row) {
    ForEachRun(row, needsPaint, [&](std::span<Tile> run, const Rect& area) {
      PaintRun(run, area, first, end);
      // Without a floor the same layers may pile up, unless they have just been seen to change nothing.
      for (Tile& tile : run) tile.PaintedRecipe = tile.Floor != nullptr || !tile.Changed ? tile.Recipe : NoRecipe;
    });
    for (Tile& tile : TileRow(row)) {
      // The next stretch of layers starts from nothing. With the floors gone, TakeChanges can also
      // join tiles that were painted from different ones.
      tile.Recipe = NoRecipe;
      tile.Floor = nullptr;
    }
  }
}

void Composition::PaintRun(std::span<Tile> run, const Rect& area, const Layer* first, const Layer* end) {
  const Layer* floor = run.front().Floor;
  const auto paint = [&](Canvas canvas) {
    // Starting at the floor skips the layers it hides. One floor serves the whole run, because
    // ForEachRun splits runs where it differs.
    for (const Layer* layer = floor != nullptr ? floor : first; layer != end; layer = layer->above_) {
      if (!layer->IsVisible() || layer->Bounds().Intersection(canvas.Clip()).IsEmpty()) continue;
      DrawLayerToBuffer(canvas, layer->Position, layer->Pixels(), layer->Mix);
    }
  };
  const auto paintAndCompare = [&](const Rect& lines) {
    // A floor sets every pixel, so the strip's old contents do not matter. Without one, the layers
    // must blend with what the picture shows.
    const Canvas painted = floor != nullptr ? Strip(lines) : WorkingCopy(lines);
    paint(painted);
    ForEachSharedRow(pixels_, {}, painted, [run](std::span<Pixel> to, std::span<const Pixel> from) {
      for (size_t offset = 0; Tile & tile : run) {
        const size_t width = std::min<size_t>(TileSize.Width, from.size() - offset);
        // Once a tile has changed, the comparison is skipped and the pixels are just copied.
        tile.Changed = tile.Changed || Differ(to.subspan(offset, width), from.subspan(offset, width));
        if (tile.Changed) std::ranges::copy(from.subspan(offset, width), &to[offset]);
        offset += width;
      }
    });
  };

  // Where much changes, the top line already tells, and the rest can go straight into the picture.
  paintAndCompare({area.X, area.Y, area.Width, 1});
  // Leaves out the top line, which is done: without a floor, painting it again would blend its
  // layers in twice. An area of one line leaves nothing here.
  const Rect rest{area.X, area.Y + 1, area.Width, area.Height - 1};
  // If every tile has changed, there is nothing left to find out, so the detour through the strip
  // is saved.
  std::ranges::all_of(run, &Tile::Changed) ? paint(Canvas{pixels_}.ClippedTo(rest)) : paintAndCompare(rest);
}

Canvas Composition::Strip(const Rect& area) {
  return Canvas{strip_}.Part(pixels_.Bounds().MovedBy({0, -area.Y})).ClippedTo(area);
}

}  // namespace tavrel
