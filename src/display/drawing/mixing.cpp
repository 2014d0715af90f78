#include "display/drawing/mixing.h"

#include "display/drawing/pixel_quad.h"

namespace tavrel {
namespace {

constexpr size_t CacheLinePixels = 16;

PixelQuad WithColorsOf(PixelQuad colors, PixelQuad target) { return (colors & ColorBits) | (target & AlphaBits); }

// AlphaBlendPixel for four pixels, each with an alpha of its own.
PixelQuad BlendQuad(PixelQuad source, PixelQuad target, PixelQuad alpha) {
  const auto mix = [](ChannelLanes front, ChannelLanes back, ChannelLanes weight) {
    return (front * weight + back * (weight ^ 255)) / 255;
  };
  // A weight of zero in the alpha lanes keeps the target's alpha.
  return JoinChannels(mix(BlueAndRed(source), BlueAndRed(target), ChannelLanes(alpha | alpha << 16)),
                      mix(GreenAndAlpha(source), GreenAndAlpha(target), ChannelLanes(alpha)));
}

// All bits set for the pixels that are not of the key colour.
PixelQuad DiffersFromKey(PixelQuad quad, Pixel key) { return PixelQuad(((quad ^ key) & ColorBits) != 0); }

// Asks memory early for what a loop will come to, which may lie beyond the row and need not exist.
void Prefetch(const Pixel* pixel) {
  constexpr uintptr_t BytesAhead = 2048;
  __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(pixel) + BytesAhead));
}

// Replaces the row's pixels by mix(source, target), four at a time.
void MixRow(std::span<Pixel> to, std::span<const Pixel> from, auto mix) {
  Pixel* target = to.data();
  const Pixel* source = from.data();
  const auto mixQuads = [&](size_t count) {
    for (; count != 0; --count, target += QuadSize, source += QuadSize) {
      StoreQuad(target, mix(LoadQuad(source), LoadQuad(target)));
    }
  };
  for (size_t lines = to.size() / CacheLinePixels; lines != 0; --lines) {
    Prefetch(source);
    Prefetch(target);
    mixQuads(CacheLinePixels / QuadSize);
  }
  mixQuads(to.size() % CacheLinePixels / QuadSize);
  for (size_t i = 0; i < to.size() % QuadSize; ++i) target[i] = mix(PixelQuad{source[i]}, PixelQuad{target[i]})[0];
}

// Text and icons are mostly air, so it pays to find the part of a row that has any alpha.
void TrimInvisibleEnds(std::span<Pixel>& to, std::span<const Pixel>& from) {
  constexpr size_t Step = 8;
  const auto invisible = [](std::span<const Pixel, Step> pixels) {
    Pixel all = 0;
    for (const Pixel pixel : pixels) all |= pixel;
    return AlphaOf(all) == 0;
  };
  while (from.size() >= Step && invisible(from.last<Step>())) from = from.first(from.size() - Step);
  to = to.first(from.size());
  while (from.size() >= Step && invisible(from.first<Step>())) from = from.subspan(Step);
  to = to.last(from.size());
}

void MixRowByPixelAlpha(std::span<Pixel> to, std::span<const Pixel> from, const Mixing& mixing) {
  TrimInvisibleEnds(to, from);
  if (!mixing.UseLayerAlpha) {
    return MixRow(to, from, [](PixelQuad source, PixelQuad target) { return BlendQuad(source, target, source >> 24); });
  }
  MixRow(to, from, [alpha = uint16_t{mixing.Alpha}](PixelQuad source, PixelQuad target) {
    return BlendQuad(source, target, PixelQuad(ChannelLanes(source >> 24) * alpha / 255));
  });
}

void MixRowByLayerAlpha(std::span<Pixel> to, std::span<const Pixel> from, const Mixing& mixing) {
  const PixelQuad alpha = PixelQuad{} + mixing.Alpha;
  MixRow(to, from, [alpha, keyed = mixing.KeyTransparent, key = mixing.KeyColor](PixelQuad source, PixelQuad target) {
    return BlendQuad(source, target, keyed ? alpha & DiffersFromKey(source, key) : alpha);
  });
}

void CopyRowExceptKey(std::span<Pixel> to, std::span<const Pixel> from, Pixel key) {
  MixRow(to, from, [key](PixelQuad source, PixelQuad target) {
    const PixelQuad taken = DiffersFromKey(source, key) & ColorBits;
    return (source & taken) | (target & ~taken);
  });
}

// `target` and `source` have the same coordinates here.
void SoftenEdges(Canvas target, PixelView source, Pixel key) {
  const auto softenFirst = [&](Point point, Point step) {
    while (source.At(point) != nullptr && !ColorsDiffer(*source.At(point), key)) point = point + step;
    Pixel* pixel = target.At(point);
    if (pixel != nullptr && source.At(point) != nullptr) SetColor(*pixel, BlendEdgePixel(*source.At(point), *pixel));
  };
  const Rect image = source.Clip();
  const Rect shown = target.Clip();
  for (int y = shown.Y; y < shown.Bottom(); ++y) {
    softenFirst({image.X, y}, {1, 0});
    softenFirst({image.Right() - 1, y}, {-1, 0});
  }
  for (int x = shown.X; x < shown.Right(); ++x) {
    softenFirst({x, image.Y}, {0, 1});
    softenFirst({x, image.Bottom() - 1}, {0, -1});
  }
}

}  // namespace

void DrawLayerToBuffer(Canvas target, Point at, PixelView source, const Mixing& mixing) {
  ForEachSharedRow(target, at, source, [&mixing](std::span<Pixel> to, std::span<const Pixel> from) {
    if (mixing.PerPixelAlpha) return MixRowByPixelAlpha(to, from, mixing);
    if (mixing.UseLayerAlpha) return MixRowByLayerAlpha(to, from, mixing);
    if (mixing.KeyTransparent) return CopyRowExceptKey(to, from, mixing.KeyColor);
    MixRow(to, from, [](PixelQuad colors, PixelQuad pixels) { return WithColorsOf(colors, pixels); });
  });
  if (mixing.SmoothEdges) SoftenEdges(target.Part(Rect::At(at, source.Extent())), source, mixing.KeyColor);
}

void BlendRectToBuffer(Canvas target, Point at, PixelView source, bool perPixelAlpha) {
  if (perPixelAlpha) return DrawLayerToBuffer(target, at, source, MixByAlpha);
  CopyRectToBuffer(target, at, source);
}

void TintRect(Canvas canvas, const Rect& area, Pixel color, uint8_t alpha) {
  canvas.ClippedTo(area).ForEachRow([colors = PixelQuad{} + color, alphas = PixelQuad{} + alpha](std::span<Pixel> row) {
    MixRow(row, row, [&](PixelQuad, PixelQuad target) { return BlendQuad(colors, target, alphas); });
  });
}

}  // namespace tavrel
