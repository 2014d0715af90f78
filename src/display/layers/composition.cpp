#include "display/layers/composition.h"

namespace tavrel {
namespace {

constexpr int DivideRoundingUp(int value, int divisor) { return (value + divisor - 1) / divisor; }

constexpr uint64_t Hash(uint64_t before, uint64_t value) {
  constexpr uint64_t GoldenRatio = 0x9E3779B97F4A7C15;
  const uint64_t product = (before + GoldenRatio + value) * GoldenRatio;
  return product ^ product >> 32;
}

// Returns whether any pixel was different.
bool Overwrite(Pixel* __restrict to, std::span<const Pixel> from) {
  Pixel difference = 0;
  for (const Pixel pixel : from) difference |= std::exchange(*to++, pixel) ^ pixel;
  return difference != 0;
}

}  // namespace

Result<Composition> Composition::Create(Size size) {
  Composition composition;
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
    PaintStaleTiles(firstUnpainted, layer);
    CopyRectToBuffer(layer->Edit(), {}, Pixels().Part(layer->Bounds()));
    layer->awaitsSnapshot_ = false;
    firstUnpainted = layer->above_;
  }
  PaintStaleTiles(firstUnpainted, nullptr);
}

void Composition::MarkAllChanged() {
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
  return hashOf(reinterpret_cast<uintptr_t>(layer.image_), layer.image_ != nullptr ? 0 : layer.edition_,
                layer.Position.X, layer.Position.Y, mix.PerPixelAlpha, mix.KeyTransparent, mix.UseLayerAlpha, mix.Alpha,
                mix.SmoothEdges, mix.KeyColor);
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
      if (hidesRow && area.X <= left && area.Right() >= std::min(left + TileSize.Width, pixels_.Width)) {
        tile.Recipe = fingerprint;
        tile.Floor = &layer;
      } else {
        tile.Recipe = Hash(tile.Recipe, fingerprint);
      }
    }
  }
}

void Composition::PaintStaleTiles(const Layer* first, const Layer* end) {
  for (int row = 0; row < rows_; ++row) {
    ForEachRun(row, &Tile::IsStale, [&](std::span<Tile> run, const Rect& area) { PaintRun(run, area, first, end); });
  }
  for (Tile& tile : tiles_) {
    tile.PaintedRecipe = tile.Recipe;
    tile.Floor = nullptr;
  }
}

void Composition::PaintRun(std::span<Tile> run, const Rect& area, const Layer* first, const Layer* end) {
  const Layer* floor = run.front().Floor;
  const Canvas painted = floor != nullptr ? Strip(area) : WorkingCopy(area);
  for (const Layer* layer = floor != nullptr ? floor : first; layer != end; layer = layer->above_) {
    if (!layer->IsVisible() || layer->Bounds().Intersection(area).IsEmpty()) continue;
    DrawLayerToBuffer(painted, layer->Position, layer->Pixels(), layer->Mix);
  }

  ForEachSharedRow(pixels_, {}, painted, [run](std::span<Pixel> to, std::span<const Pixel> from) {
    for (size_t offset = 0; Tile & tile : run) {
      const size_t width = std::min<size_t>(TileSize.Width, from.size() - offset);
      tile.Changed |= Overwrite(&to[offset], from.subspan(offset, width));
      offset += width;
    }
  });
}

Canvas Composition::Strip(const Rect& area) {
  return Canvas{strip_}.Part(pixels_.Bounds().MovedBy({0, -area.Y})).ClippedTo(area);
}

}  // namespace tavrel
