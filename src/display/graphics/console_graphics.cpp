#include "display/graphics/console_graphics.h"

#include "base/protocol.h"
#include "display/pointer.h"
#include "uefi/device_path.h"
#include "uefi/edid.h"

namespace tavrel {
namespace {

using uefi::BltOperation;

constexpr Pixel Black = 0;

// The start of an EDID block, up to the resolution of its first detailed timing.
struct EdidHead {
  std::array<uint8_t, 24> Identification;
  uint8_t Features;
  std::array<uint8_t, 31> ColorsAndTimings;
  struct Axis {
    uint8_t ActiveLow;
    uint8_t BlankingLow;
    uint8_t HighNibbles;

    int Active() const { return ActiveLow | (HighNibbles >> 4) << 8; }
  } Horizontal, Vertical;

  bool PrefersFirstTiming() const { return (Features & 0x02) != 0; }
};
static_assert(sizeof(EdidHead) == 62);

constinit Bitmap gSavedScreen;

Size ResolutionOf(const uefi::GraphicsModeInfo& mode) {
  return {static_cast<int>(mode.HorizontalResolution), static_cast<int>(mode.VerticalResolution)};
}

std::optional<Size> QueryResolution(uint32_t mode) {
  size_t size = 0;
  uefi::GraphicsModeInfo* answer = nullptr;
  if (IsError(gConsoleGop->QueryMode(gConsoleGop, mode, &size, &answer))) return std::nullopt;
  const Owned<uefi::GraphicsModeInfo> info{answer};
  if (!info || size == 0) return std::nullopt;
  return ResolutionOf(*info);
}

int Distance(int a, int b) { return std::max(a, b) - std::min(a, b); }

Status Blt(const Pixel* pixels, BltOperation operation, Rect from, Point to, int rowLength) {
  if (gConsoleGop == nullptr) return Status::Unsupported;
  return gConsoleGop->Blt(gConsoleGop, const_cast<Pixel*>(pixels), operation, from.X, from.Y, to.X, to.Y, from.Width,
                          from.Height, rowLength * sizeof(Pixel));
}

}  // namespace

void LocateConsoleGop() {
  gConsoleGop = nullptr;
  for (const Handle handle : LocateHandles(uefi::GraphicsOutput::Id).ValueOr({})) {
    if (HandleProtocol<uefi::DevicePathNode>(handle) == nullptr) continue;
    if (auto* output = HandleProtocol<uefi::GraphicsOutput>(handle)) gConsoleGop = output;
  }
}

Size ScreenSize() { return gConsoleGop != nullptr ? ResolutionOf(*gConsoleGop->Mode->Info) : Size{}; }

Status SelectGopModeNearest(Size wanted) {
  if (gConsoleGop == nullptr) return Status::Unsupported;
  uint32_t nearest = 0;
  int smallestDistance = INT32_MAX;
  for (uint32_t mode = 0; mode < gConsoleGop->Mode->MaxMode; ++mode) {
    const auto offered = QueryResolution(mode);
    if (!offered) continue;
    const int distance = Distance(wanted.Width, offered->Width) + Distance(wanted.Height, offered->Height);
    if (distance > smallestDistance) continue;
    smallestDistance = distance;
    nearest = mode;
  }
  return gConsoleGop->SetMode(gConsoleGop, nearest);
}

Status SetGopResolution(Size wanted, ModeSet set) {
  if (gConsoleGop == nullptr) return Status::Unsupported;
  for (uint32_t mode = 0; mode < gConsoleGop->Mode->MaxMode; ++mode) {
    if (QueryResolution(mode) != wanted) continue;
    const bool current = mode == gConsoleGop->Mode->Mode && set == ModeSet::IfOther;
    if (current || !IsError(gConsoleGop->SetMode(gConsoleGop, mode))) return Status::Success;
  }
  return Status::NotFound;
}

Status SetNativeResolution() {
  if (const auto* active = LocateProtocol<uefi::EdidActive>(); active != nullptr && active->Edid != nullptr) {
    if (const auto edid = ReadAt<EdidHead>({active->Edid, active->SizeOfEdid})) {
      if (!edid->PrefersFirstTiming()) return Status::Unsupported;
      if (!IsError(SetGopResolution({edid->Horizontal.Active(), edid->Vertical.Active()}))) return Status::Success;
    }
  }
  return SetGopResolution(BasicResolution);
}

void FillScreenRect(Rect area, Pixel color) {
  area = area.Intersection(Rect::At({}, ScreenSize()));
  if (!area.IsEmpty()) Blt(&color, BltOperation::VideoFill, Rect::At({}, area.Extent()), area.Origin(), 0);
}

void ClearGraphicsScreen() { FillScreenRect(Rect::At({}, ScreenSize()), Black); }

Result<Bitmap> ReadScreen(Rect area) {
  if (gConsoleGop == nullptr) return Status::Unsupported;
  if (area.IsEmpty()) return Status::InvalidParameter;
  Bitmap copy{area.Width, area.Height, TRY(List<Pixel>::Uninitialized(static_cast<size_t>(area.Width) * area.Height))};
  TRY(Blt(copy.Pixels.data(), BltOperation::VideoToBuffer, area, {}, area.Width));
  return copy;
}

Status WriteScreen(const Bitmap& picture, Rect part, Point to) {
  return Blt(picture.Pixels.data(), BltOperation::BufferToVideo, part, to, picture.Width);
}

void SaveWholeScreen() {
  PointerHide();
  gSavedScreen = ReadScreen(Rect::At({}, ScreenSize())).ValueOr({});
  PointerRefresh();
}

void RestoreWholeScreen() {
  const Bitmap saved = std::exchange(gSavedScreen, {});
  if (saved.Pixels.empty()) return;
  PointerHide();
  WriteScreen(saved, saved.Bounds().Intersection(Rect::At({}, ScreenSize())), {});
  PointerRefresh();
}

}  // namespace tavrel
