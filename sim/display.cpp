#include "sim/display.h"

#include <algorithm>
#include <cstring>

#include "base/protocol.h"
#include "sim/buffers.h"
#include "sim/events.h"

namespace tavrel::sim {
namespace {

using uefi::BltOperation;
using uefi::GraphicsModeInfo;
using uefi::GraphicsOutput;

constexpr uint32_t FirstMode = 2;

struct Display {
  std::vector<Size> Modes{{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}, {1920, 1200}};
  Handle Owner;
  Picture Frame;
  // Set while the card shows another mode than the graphics output's.
  std::optional<Size> CardMode;
  Picture Shown;
  GraphicsModeInfo Info;
  uefi::GraphicsMode Mode;
  GraphicsOutput Protocol;
  std::vector<BltCall> Log;
  size_t PixelsWritten = 0;
  size_t ModeChanges = 0;
} gDisplay;

// The top left corner of a rectangle within a larger buffer.
struct Window {
  uint8_t* Corner;
  size_t Stride;

  Window(Pixel* buffer, size_t stride, size_t x, size_t y)
      : Corner{reinterpret_cast<uint8_t*>(buffer + x) + y * stride}, Stride{stride} {}
};

GraphicsModeInfo InfoOf(Size size) {
  const auto width = static_cast<uint32_t>(size.Width);
  return {0, width, static_cast<uint32_t>(size.Height), uefi::PixelFormat::BlueGreenRed, {}, width};
}

void EnterMode(uint32_t mode) {
  gDisplay.CardMode.reset();
  const Size size = gDisplay.Modes[mode];
  gDisplay.Frame = {size, std::vector<Pixel>(static_cast<size_t>(size.Width) * size.Height)};
  gDisplay.Info = InfoOf(size);
  const ByteSpan memory = BytesOfAll(gDisplay.Frame.Pixels);
  gDisplay.Mode = {static_cast<uint32_t>(gDisplay.Modes.size()), mode,         &gDisplay.Info, sizeof(GraphicsModeInfo),
                   reinterpret_cast<uintptr_t>(memory.data()),   memory.size()};
}

Status QueryMode(GraphicsOutput*, uint32_t mode, size_t* infoSize, GraphicsModeInfo** info) {
  if (mode >= gDisplay.Modes.size() || infoSize == nullptr || info == nullptr) return Status::InvalidParameter;
  *infoSize = sizeof(GraphicsModeInfo);
  return CopyToPool(BytesOf(InfoOf(gDisplay.Modes[mode])), info);
}

Status SetMode(GraphicsOutput*, uint32_t mode) {
  if (mode >= gDisplay.Modes.size()) return Status::Unsupported;
  EnterMode(mode);
  ++gDisplay.ModeChanges;
  return Status::Success;
}

Result<Window> OnScreen(size_t x, size_t y, size_t width, size_t height) {
  const size_t columns = gDisplay.Frame.Extent.Width, rows = gDisplay.Frame.Extent.Height;
  if (x >= columns || width > columns - x || y >= rows || height > rows - y) return Status::InvalidParameter;
  return Window{gDisplay.Frame.Pixels.data(), columns * sizeof(Pixel), x, y};
}

void CopyRows(Window to, Window from, size_t width, size_t height) {
  const bool bottomFirst = std::greater<>{}(to.Corner, from.Corner);  // The two may overlap.
  for (size_t i = 0; i < height; ++i) {
    const size_t y = bottomFirst ? height - 1 - i : i;
    std::memmove(to.Corner + y * to.Stride, from.Corner + y * from.Stride, width * sizeof(Pixel));
  }
}

Status Blt(GraphicsOutput*, Pixel* buffer, BltOperation operation, size_t fromX, size_t fromY, size_t toX, size_t toY,
           size_t width, size_t height, size_t stride) {
  RequireTpl(Tpl::Notify, "Blt");
  if (width == 0 || height == 0 || (buffer == nullptr && operation != BltOperation::VideoToVideo))
    return Status::InvalidParameter;
  if (stride == 0) stride = width * sizeof(Pixel);
  const bool reading = operation == BltOperation::VideoToBuffer;
  const size_t x = reading ? fromX : toX, y = reading ? fromY : toY;
  const Window screen = TRY(OnScreen(x, y, width, height));
  switch (operation) {
    case BltOperation::VideoFill: CopyRows(screen, {std::vector(width, *buffer).data(), 0, 0, 0}, width, height); break;
    case BltOperation::VideoToBuffer: CopyRows({buffer, stride, toX, toY}, screen, width, height); break;
    case BltOperation::BufferToVideo: CopyRows(screen, {buffer, stride, fromX, fromY}, width, height); break;
    case BltOperation::VideoToVideo: CopyRows(screen, TRY(OnScreen(fromX, fromY, width, height)), width, height); break;
    default: return Status::InvalidParameter;
  }
  gDisplay.Log.push_back(
      {operation, {static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)}});
  if (!reading) gDisplay.PixelsWritten += width * height;
  return Status::Success;
}

}  // namespace

const Picture& Screen() {
  if (!gDisplay.CardMode) return gDisplay.Frame;
  const Size card = *gDisplay.CardMode;
  std::vector<Pixel> pixels(static_cast<size_t>(card.Width) * card.Height);
  const size_t kept = std::min(pixels.size(), gDisplay.Frame.Pixels.size());
  std::copy_n(gDisplay.Frame.Pixels.begin(), kept, pixels.begin());
  gDisplay.Shown = {card, std::move(pixels)};
  return gDisplay.Shown;
}

void ChangeModeBehindDisplay(Size mode) { gDisplay.CardMode = mode; }

void SetDisplayModes(const std::vector<Size>& modes) {
  gDisplay.Modes = modes;
  if (modes.empty()) {
    UninstallProtocol(gDisplay.Owner, gDisplay.Protocol);
  } else {
    EnterMode(0);
  }
}

std::vector<BltCall> TakeBltLog() { return std::exchange(gDisplay.Log, {}); }
size_t PixelsWritten() { return gDisplay.PixelsWritten; }
size_t DisplayModeChanges() { return gDisplay.ModeChanges; }

void BlankScreen() { std::ranges::fill(gDisplay.Frame.Pixels, 0); }

void InstallDisplay(Handle handle) {
  gDisplay = {.Owner = handle, .Protocol = {QueryMode, SetMode, Blt, &gDisplay.Mode}};
  EnterMode(FirstMode);
  InstallProtocol(handle, gDisplay.Protocol);
}

}  // namespace tavrel::sim
