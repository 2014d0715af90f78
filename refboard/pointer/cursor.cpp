#include "refboard/pointer/cursor.h"

#include "base/protocol.h"
#include "uefi/graphics_output.h"

namespace tavrel::refboard {
namespace {

constexpr Pixel Transparent = 0xFEFEFE;
constexpr Spot LargeArrow{18, 27};
constexpr Spot SmallArrow{14, 21};
constexpr int WideScreen = 1920;

// On a grid of 180 x 270, with the tip at the origin.
constexpr Spot Grid{180, 270};
constexpr Spot Outline[] = {{0, -8}, {0, 236}, {54, 188}, {88, 266}, {134, 246}, {101, 170}, {178, 170}};
constexpr Spot Inside[] = {{14, 26}, {14, 205}, {59, 165}, {95, 247}, {115, 239}, {80, 156}, {144, 156}};

using Pixels = std::array<Pixel, size_t{LargeArrow.X} * LargeArrow.Y>;

Pixels gArrow;
Spot gArrowSize;
PointerScreenState* gScreen;
Spot gScreenSize;
Spot gShownAt;

// A ray to the left crosses the border an odd number of times from the inside.
bool Contains(std::span<const Spot> polygon, Spot point) {
  bool inside = false;
  for (Spot from = polygon.back(); const Spot to : polygon) {
    if ((from.Y > point.Y) != (to.Y > point.Y))
      inside ^= from.X + (point.Y - from.Y) * (to.X - from.X) / (to.Y - from.Y) <= point.X;
    from = to;
  }
  return inside;
}

// How much of a pixel of the arrow lies in the polygon, from 0 to 255.
int Coverage(std::span<const Spot> polygon, Spot pixel) {
  constexpr int Samples = 4;
  int hits = 0;
  for (int y = pixel.Y * Samples; y < (pixel.Y + 1) * Samples; ++y) {
    for (int x = pixel.X * Samples; x < (pixel.X + 1) * Samples; ++x)
      hits += Contains(polygon, {x * Grid.X / (gArrowSize.X * Samples), y * Grid.Y / (gArrowSize.Y * Samples)});
  }
  return hits * 255 / (Samples * Samples);
}

// White with a black rim. The image cannot have alpha, so only the rim's inner edge is smooth.
void RenderArrow(Spot size) {
  constexpr Pixel Gray = 0x010101;
  constexpr int Half = 128;
  if (std::exchange(gArrowSize, size) == size) return;
  for (int y = 0; y < size.Y; ++y) {
    for (int x = 0; x < size.X; ++x)
      gArrow[y * size.X + x] = Coverage(Outline, {x, y}) < Half ? Transparent : Coverage(Inside, {x, y}) * Gray;
  }
}

// Sends the arrow's place to the display, with or without it.
void Paint(bool withArrow) {
  auto* display = HandleProtocol<uefi::GraphicsOutput>(gST->ConsoleOutHandle);
  if (display == nullptr) return;
  const Spot to{gShownAt.X - *gScreen->ViewX, gShownAt.Y - *gScreen->ViewY};
  const int width = std::min<int>(gArrowSize.X, static_cast<int>(display->Mode->Info->HorizontalResolution) - to.X);
  const int height = std::min<int>(gArrowSize.Y, static_cast<int>(display->Mode->Info->VerticalResolution) - to.Y);
  if (to.X < 0 || to.Y < 0 || width <= 0 || height <= 0) return;

  Pixels patch{};
  for (int y = 0; y < std::min(height, gScreenSize.Y - gShownAt.Y); ++y) {
    const Pixel* under = gScreen->ShownPixels + ptrdiff_t{gShownAt.Y + y} * gScreenSize.X + gShownAt.X;
    for (int x = 0; x < std::min(width, gScreenSize.X - gShownAt.X); ++x) {
      const Pixel arrow = gArrow[y * gArrowSize.X + x];
      patch[y * width + x] = withArrow && arrow != Transparent ? arrow : under[x];
    }
  }
  display->Blt(display, patch.data(), uefi::BltOperation::BufferToVideo, 0, 0, to.X, to.Y, width, height, 0);
}

bool MayDraw() { return gScreen != nullptr && !gScreen->Drawing; }

}  // namespace

void AttachCursor(PointerScreenState& screen, Spot size) {
  RenderArrow(size.X >= WideScreen ? LargeArrow : SmallArrow);
  gScreen = &screen;
  gScreenSize = size;
  screen.X = &gShownAt.X;
  screen.Y = &gShownAt.Y;
  screen.ImageWidth = gArrowSize.X;
  screen.ImageHeight = gArrowSize.Y;
}

void DetachCursor() { gScreen = nullptr; }

void ShowCursor(Spot where) {
  if (!MayDraw() || (gScreen->Image != nullptr && where == gShownAt)) return;
  HideCursor();
  gShownAt = where;
  gScreen->Image = gArrow.data();
  Paint(true);
}

void HideCursor() {
  if (MayDraw() && std::exchange(gScreen->Image, nullptr) != nullptr) Paint(false);
}

}  // namespace tavrel::refboard
