#include "ui/dialogs/volume_popup.h"

#include "base/format.h"
#include "base/usb.h"
#include "base/volumes.h"
#include "display/drawing/blur.h"
#include "display/layers/screen.h"
#include "resources/artwork/dialogs.h"
#include "ui/dialogs/file_browser_face.h"

namespace tavrel {
namespace {

struct ListMetrics {
  int ScreenHeight;
  int Margin;  // Above and below the rows.
  int Side;
};
constexpr Themed<ListMetrics> Metrics{.FullHd = {.ScreenHeight = 1080, .Margin = 11, .Side = 6},
                                      .Basic = {.ScreenHeight = 768, .Margin = 8, .Side = 4}};

constexpr BoxLook PanelLook{
    .Style = {BoxStyle::VerticalGradient, BoxStyle::GradientOverWholeBox}, .Fill = 0xEFEFEF, .GradientEnd = 0xD2D2D2};
constexpr Pixel ShadeColor = 0x050505;
constexpr uint8_t ShadeAlpha = 102;

Result<String> GetVolumeName(Handle volume, DevicePathView path) {
  uint32_t partition = 0;
  for (const PathNode node : path) {
    if (const auto drive = node.As<uefi::HardDrivePathNode>()) partition = drive->PartitionNumber;
  }
  // Not every firmware has a name for a stick.
  const StringView model = GetDiskModel(GetWholeDiskHandle(volume));
  const String stick = model.empty() ? GetUsbDeviceName(volume).ValueOr({}) : String{};
  return Format(u"%s (Partition %d)", model.empty() ? stick.View() : model, partition);
}

class VolumePopup : public PanelList {
 public:
  Status Initialize(std::span<const VolumeEntry> volumes, const Rect& button) {
    const auto [screenHeight, margin, side] = *Metrics;
    const int mostRows = (screenHeight - button.Bottom() - 2 * margin) / Theme->Row.Height;
    const int height = std::min(static_cast<int>(volumes.size()), mostRows) * Theme->Row.Height;
    const Rect rows{button.X + side, button.Bottom() + margin, button.Width - 2 * side, height};
    Place({.Rows = rows, .ScrollbarLeft = rows.Right() - ScrollbarWidth, .IconColumn = *FileIconColumn});

    List<String> names;
    List<Guid> icons;
    for (const VolumeEntry& entry : volumes) {
      TRY(names.Append(TRY(String::From(entry.Name))));
      TRY(icons.Append(IsUsbVolume(entry.Volume) ? *Art::FileBrowserUsbVolume : *Art::FileBrowserVolume));
    }
    SetRows(std::move(names), std::move(icons));
    return PaintGround({button.X, button.Bottom(), button.Width, height + 2 * margin});
  }

  Status Draw() override {
    ground_.Raise();
    return PanelList::Draw();
  }

 private:
  // The list's panel, on a darkened blur of the whole screen.
  Status PaintGround(const Rect& panel) {
    TRY(screenBefore_.Save(gScreen->Bounds()));
    auto pixels = TRY(CopyOf(gScreen->Shown()));
    TRY(BlurImage(pixels, StrongBlur));
    TintRect(pixels, pixels.Bounds(), ShadeColor, ShadeAlpha);
    DrawLayerToBuffer(pixels, panel.Origin(), TRY(RenderStyledBox(panel.Extent(), PanelLook)), MixKeyed);
    ground_.Mix = MixOpaque;
    ground_.SetPixels(std::move(pixels));
    return Status::Success;
  }

  Backdrop screenBefore_;
  Layer ground_;
};

}  // namespace

Result<List<VolumeEntry>> ListFileSystems(VolumeUse use) {
  List<VolumeEntry> entries;
  for (const Handle volume : TRY(ListVolumes())) {
    const auto path = DevicePathView::OfHandle(volume);
    if (!path || (use == VolumeUse::Writing && IsVolumeReadOnly(volume))) continue;
    TRY(entries.Append({volume, TRY(GetVolumeName(volume, *path))}));
  }
  return entries;
}

Result<size_t> RunVolumePopup(std::span<const VolumeEntry> volumes, const Rect& button) {
  const auto popup = TRY(Make<VolumePopup>());
  TRY(popup->Initialize(volumes, button));
  TRY(RunModal(*popup));
  const auto choice = popup->Choice();
  if (!choice) return Status::Aborted;
  return *choice;
}

}  // namespace tavrel
