#include "ui/dialogs/file_browser_face.h"

#include "core/hii/strings.h"
#include "display/fonts/text_images.h"
#include "display/layers/screen.h"
#include "resources/artwork/dialogs.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

struct FaceMetrics {
  int Top;
  Size Inner;
  int Side;
  int VolumeButtonTop, VolumeButtonHeight, VolumeTextLeft;
  int FilesWidth, DescriptionWidth;
  int PanelTop, TitleHeight, ListHeight, StripHeight, PanelMargin;
  Size NameBox;
};
// clang-format off
constexpr Themed<FaceMetrics> Metrics{
    .FullHd = {.Top = 175, .Inner = {1740, 770}, .Side = 36,
               .VolumeButtonTop = 20, .VolumeButtonHeight = 50, .VolumeTextLeft = 54,
               .FilesWidth = 1120, .DescriptionWidth = 500,
               .PanelTop = 88, .TitleHeight = 48, .ListHeight = 536, .StripHeight = 10, .PanelMargin = 14,
               .NameBox = {977, 43}},
    .Basic = {.Top = 125, .Inner = {960, 550}, .Side = 20,
              .VolumeButtonTop = 15, .VolumeButtonHeight = 36, .VolumeTextLeft = 52,
              .FilesWidth = 620, .DescriptionWidth = 280,
              .PanelTop = 63, .TitleHeight = 32, .ListHeight = 380, .StripHeight = 7, .PanelMargin = 8,
              .NameBox = {532, 31}}};
// clang-format on
constexpr int Border = 2;

constexpr BoxLook Framed(Pixel outline, Pixel innerOutline, Pixel top, Pixel bottom) {
  return {.Style = {BoxStyle::Square, BoxStyle::InnerOutline, BoxStyle::VerticalGradient},
          .Outline = outline,
          .InnerOutline = innerOutline,
          .Fill = top,
          .GradientEnd = bottom};
}

constexpr BoxLook Band(Pixel top, Pixel bottom) {
  return {.Style = {BoxStyle::VerticalGradient, BoxStyle::GradientOverWholeBox}, .Fill = top, .GradientEnd = bottom};
}

constexpr BoxLook GroundLook = Framed(0xADADAD, 0xFFFFFF, 0xF8F8F8, 0xC5C7C8);
constexpr BoxLook FilesTitleLook = Band(0x6A6A6A, 0x262626);
constexpr BoxLook DescriptionTitleLook = Band(0x464646, 0x262626);
constexpr BoxLook PanelLook = Framed(0x464646, 0x8D8D8D, 0xC0C0C0, 0x8D8D8D);
constexpr BoxLook StripLook = Band(0x8D8D8D, 0x464646);
constexpr BoxLook VolumeButtonLook = Framed(Black, 0xA6A6A6, 0x7D7E7D, 0x0E0E0E);
constexpr BoxLook HighlightedVolumeButtonLook = Framed(0x5E6F77, 0xFFFFFF, 0xCFDDE8, 0x596A72);
constexpr Pixel TitleColor = 0xF5F5F5;
constexpr Pixel LabelColor = 0x141414;

int PanelBottom() { return Metrics->PanelTop + Metrics->TitleHeight + Metrics->ListHeight + Metrics->StripHeight; }

// Answers with where the panel's rows go.
Result<PanelList::Area> PaintPanel(FileBrowserFace& face, int left, int width, StringId title,
                                   const BoxLook& titleLook) {
  const FaceMetrics& metrics = *Metrics;
  const Rect bar{left, metrics.PanelTop, width, metrics.TitleHeight};
  const Rect body{left, bar.Bottom(), width, metrics.ListHeight + metrics.StripHeight};
  const Rect strip{left + 1, body.Bottom() - 1 - metrics.StripHeight, width - 2, metrics.StripHeight};
  for (const auto& [area, look] :
       {std::pair{bar, titleLook}, std::pair{body, PanelLook}, std::pair{strip, StripLook}}) {
    DrawLayerToBuffer(face.Pixels, area.Origin(), TRY(RenderStyledBox(area.Extent(), look)), MixKeyed);
  }
  const auto text = TRY(RenderStringImage(ProgramString(title), gScreen->BaseFont(), TitleColor));
  BlendRectToBuffer(face.Pixels, bar.Centered(text.Extent()).Origin(), text);

  const Rect list =
      Rect{left, body.Y, width, metrics.ListHeight}.MovedBy(face.Bounds.Origin()).Inset(metrics.PanelMargin);
  return PanelList::Area{.Rows = list, .ScrollbarLeft = list.Right() - ScrollbarWidth};
}

// The band below the panels.
Status LayOutBottomRow(FileBrowserFace& face) {
  const auto centered = [&](int height) { return face.Bounds.Height / 2 + (PanelBottom() - height) / 2; };
  const Size button = GetCachedImage(Theme->Images.MessageButton.Normal).Extent();
  face.ExitButton = {face.Bounds.Right() - Metrics->Side - button.Width, face.Bounds.Y + centered(button.Height)};
  face.OkButton = face.ExitButton - Point{button.Width + button.Width / 2, 0};

  const FontSize font = gScreen->BaseFont();
  const auto label = TRY(RenderStringImage(ProgramString(Str::FileName), font, LabelColor));
  BlendRectToBuffer(face.Pixels, {Metrics->Side, centered(label.Height)}, label);
  const Point box{Metrics->Side + label.Width + font.Width, centered(Metrics->NameBox.Height)};
  face.NameBox = Rect::At(face.Bounds.Origin() + box, Metrics->NameBox);
  // A long label must not push it under the buttons.
  face.NameBox.Width = std::min(face.NameBox.Width, face.OkButton.X - font.Width - face.NameBox.X);
  return Status::Success;
}

Result<Bitmap> RenderVolumeButtonFace(Size size, const BoxLook& look, const Guid& leftFile, const Guid& rightFile) {
  auto pixels = TRY(RenderStyledBox(size, look));
  const CachedImage& left = GetCachedImage(leftFile);
  const CachedImage& right = GetCachedImage(rightFile);
  BlendRectToBuffer(pixels, {Border, (size.Height - left.Height) / 2}, left, left.HasAlpha);
  BlendRectToBuffer(pixels, {size.Width - right.Width - 1, (size.Height - right.Height) / 2}, right, right.HasAlpha);
  return pixels;
}

}  // namespace

Result<FileBrowserFace> RenderFileBrowserFace() {
  const FaceMetrics& metrics = *Metrics;
  const Size size{metrics.Inner.Width + 2 * Border, metrics.Inner.Height + 2 * Border};
  FileBrowserFace face{.Pixels = TRY(RenderStyledBox(size, GroundLook)),
                       .Bounds = Rect::At({(gScreen->Extent().Width - size.Width) / 2, metrics.Top}, size)};
  face.VolumeButton =
      Rect{metrics.Side, metrics.VolumeButtonTop, size.Width - 2 * metrics.Side, metrics.VolumeButtonHeight}.MovedBy(
          face.Bounds.Origin());

  face.Files = TRY(PaintPanel(face, metrics.Side, metrics.FilesWidth, Str::Files, FilesTitleLook));
  face.Files.Rows.X += Border;
  face.Files.Rows.Width -= 2 * Border;
  face.Files.IconColumn = *FileIconColumn;
  face.Description = TRY(PaintPanel(face, size.Width - metrics.Side - metrics.DescriptionWidth,
                                    metrics.DescriptionWidth, Str::FileDescription, DescriptionTitleLook));
  TRY(LayOutBottomRow(face));
  return face;
}

Status DressVolumeButton(GraphicButton& button, const Rect& bounds) {
  const ButtonImages& left = *Art::FileBrowserDisk;
  const ButtonImages& right = *Art::FileBrowserArrow;
  auto normal = TRY(RenderVolumeButtonFace(bounds.Extent(), VolumeButtonLook, left.Normal, right.Normal));
  auto highlighted =
      TRY(RenderVolumeButtonFace(bounds.Extent(), HighlightedVolumeButtonLook, left.Highlighted, right.Highlighted));
  button.SetOwnImages(std::move(normal), std::move(highlighted));
  button.SetPosition(bounds.Origin());
  button.SetPalette({.Text = 0xD3D3D3, .HighlightText = 0xFAFAFA});
  button.SetTextPosition({Metrics->VolumeTextLeft, (bounds.Height - gScreen->BaseFont().Height) / 2});
  return Status::Success;
}

void LabelVolumeButton(GraphicButton& button, StringView text) {
  const int room = button.Bounds().Width - 2 * Metrics->VolumeTextLeft;
  button.SetText(CutWithEllipsis(text, gScreen->BaseFont(), room).ValueOr({}));
}

}  // namespace tavrel
