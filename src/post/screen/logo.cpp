#include "post/screen/logo.h"

#include <algorithm>
#include <array>

#include "base/firmware_volume.h"
#include "base/protocol.h"
#include "base/scope.h"
#include "core/hii/languages.h"
#include "display/graphics/boot_logo_table.h"
#include "display/graphics/console_graphics.h"
#include "display/graphics/draw_image.h"
#include "display/images/image_decoder.h"
#include "display/pointer.h"
#include "post/road/boot_flow.h"
#include "protocols/post_logo.h"

namespace tavrel {
namespace {

// Sections of the logo file: a logo for each of these languages, each followed by its corner image, whose key hints
// are in that language. The first also serves every language that has no logo of its own.
constexpr std::array<AsciiView, 8> LogoLanguages{"en-US", "zh-chs", "zh-cht", "es-ES",
                                                 "de-DE", "ru-RU",  "ko-KR",  "ja-JP"};
constexpr size_t UsualLogo = 0;

struct CoveredCorner {
  Bitmap Pixels;
  Point At;
  Size Screen;
};

constinit CoveredCorner gCoveredCorner;
PostCornerImageProtocol gCornerImageProtocol;

struct Logo {
  size_t Section;
  Result<Buffer> File;
};

size_t LogoSectionOf(AsciiView language) {
  const auto found = std::ranges::find(LogoLanguages, language);
  return found == LogoLanguages.end() ? UsualLogo : 2 * static_cast<size_t>(found - LogoLanguages.begin());
}

Logo ReadLogo() {
  if (const size_t section = LogoSectionOf(CurrentLanguage()); section != UsualLogo) {
    if (auto file = ReadFvRawSection(LogoFileGuid, section)) return {section, std::move(file)};
  }
  return {UsualLogo, ReadFvRawSection(LogoFileGuid, UsualLogo)};
}

Status DrawAndPublish(ByteSpan file) {
  const ScopedValue tracking{gDrawnAreaState, DrawnAreaState::Replace};
  return PublishBootLogoTable(TRY(DrawImageAt(file, Placement::Center, {}, ModeChange::Allowed)).IsGif);
}

// Only the first of all badges may change the mode, which would wipe out the others.
void DrawBadges(OemBadgingProtocol& badging, ModeChange& modeChange) {
  const auto offset = [](size_t distance) -> int { return std::min<size_t>(distance, INT32_MAX); };
  uint32_t instance = 0, format = 0;
  uint8_t* image = nullptr;
  size_t size = 0, x = 0, y = 0;
  Placement placement{};
  while (!IsError(badging.GetImage(&badging, &instance, &format, &image, &size, &placement, &x, &y))) {
    const Buffer file = Buffer::Adopt(std::exchange(image, nullptr), size);
    (void)DrawImageAt(file, placement, {offset(x), offset(y)}, std::exchange(modeChange, ModeChange::Forbidden));
  }
}

void DrawAllBadges(std::span<const Handle> providers) {
  ModeChange modeChange = ModeChange::Allowed;
  for (const Handle provider : providers) {
    if (auto* badging = HandleProtocol<OemBadgingProtocol>(provider)) DrawBadges(*badging, modeChange);
  }
}

Status SaveCorner(Rect area) {
  const bool installed = gCornerImageProtocol.SavedPixels != nullptr;
  gCoveredCorner = {TRY(ReadScreen(area)), area.Origin(), ScreenSize()};
  gCornerImageProtocol = {gCoveredCorner.Pixels.Pixels.data(), uint64_t(area.X), uint64_t(area.Y), uint64_t(area.Width),
                          uint64_t(area.Height)};
  return installed ? Status::Success : InstallOnNewHandle(gCornerImageProtocol);
}

Status DrawPostCornerImage(size_t logoSection) {
  const Bitmap picture = TRY(DecodeImageToBlt(TRY(ReadFvRawSection(LogoFileGuid, logoSection + 1))));
  const Point at = PlaceImage(picture.Extent(), ScreenSize(), Placement::BottomRight, {});
  if (at.X < 0 || at.Y < 0) return Status::Unsupported;
  SaveCorner(Rect::At(at, picture.Extent()));
  return WriteScreen(picture, picture.Bounds(), at);
}

// The board asks for it before the road has begun, which is when the logo is drawn.
bool IsHandOver() { return gBootFlow == BootFlow::HandOver || StoredBootFlow() == BootFlow::HandOver; }

}  // namespace

void DrawPostLogo() {
  LocateConsoleGop();
  SetNativeResolution();
  const Logo logo = ReadLogo();
  PointerHide();
  if (logo.File) DrawAndPublish(*logo.File);
  if (const auto providers = LocateHandles(OemBadgingProtocol::Id)) {
    DrawAllBadges(*providers);
  } else if (!IsHandOver()) {
    DrawPostCornerImage(logo.Section);
  }
  PointerRefresh();
}

void DrawDefaultPostLogo() {
  LocateConsoleGop();
  SetNativeResolution();
  const auto file = ReadFvRawSection(LogoFileGuid, UsualLogo);
  PointerHide();
  {
    // One picture of the logo and the badges. Where nothing is drawn the area stays empty, and nothing is published.
    gDrawnArea = {};
    const ScopedValue tracking{gDrawnAreaState, DrawnAreaState::Replace};
    const auto logo = file ? DrawImageAt(*file, Placement::Center, {}, ModeChange::Allowed) : DrawnImage{};
    DrawAllBadges(LocateHandles(OemBadgingProtocol::Id).ValueOr({}));
    if (logo) PublishBootLogoTable(logo->IsGif);
  }
  PointerRefresh();
}

void ErasePostCornerImage() {
  const auto& [pixels, at, screen] = gCoveredCorner;
  if (!pixels.Pixels.empty() && screen == ScreenSize()) WriteScreen(pixels, pixels.Bounds(), at);
}

}  // namespace tavrel
