#pragma once

#include "uefi/graphics_output.h"

namespace tavrel::uefi {

namespace TextOutFlag {
inline constexpr uint32_t Clip = 0x01;
inline constexpr uint32_t Wrap = 0x02;
inline constexpr uint32_t ClipCleanY = 0x04;
inline constexpr uint32_t ClipCleanX = 0x08;
inline constexpr uint32_t Transparent = 0x10;
inline constexpr uint32_t IgnoreIfNoGlyph = 0x20;
inline constexpr uint32_t IgnoreLineBreak = 0x40;
inline constexpr uint32_t DirectToScreen = 0x80;
}  // namespace TextOutFlag

// Which members of FontDisplayInfo give way to the system's defaults.
namespace FontInfoMask {
inline constexpr uint32_t SystemFont = 0x01;
inline constexpr uint32_t SystemSize = 0x02;
inline constexpr uint32_t SystemStyle = 0x04;
inline constexpr uint32_t SystemForeground = 0x10;
inline constexpr uint32_t SystemBackground = 0x20;
}  // namespace FontInfoMask

struct FontInfo {
  uint32_t Style;
  uint16_t Size;
  char16_t Name[1];  // as long as the name is
};

struct FontDisplayInfo {
  Pixel Foreground;
  Pixel Background;
  uint32_t Mask;
  FontInfo Font;
};
static_assert(sizeof(FontDisplayInfo) == 20);

struct ImageOutput {
  uint16_t Width;
  uint16_t Height;
  union {
    Pixel* Bitmap;
    GraphicsOutput* Screen;  // with DirectToScreen
  };
};
static_assert(sizeof(ImageOutput) == 16);

struct TextRowInfo {
  size_t StartIndex;
  size_t EndIndex;
  size_t LineHeight;
  size_t LineWidth;
  size_t BaselineOffset;
};

// An image that these functions make is two pool blocks: the ImageOutput and its bitmap. `rows` is one too.
struct HiiFont {
  static constexpr Guid Id = "E9CA4775-8657-47FC-97E7-7ED65A084324"_guid;

  Status (*StringToImage)(HiiFont* self, uint32_t flags, const char16_t* text, const FontDisplayInfo* font,
                          ImageOutput** image, size_t x, size_t y, TextRowInfo** rows, size_t* rowCount,
                          size_t* columns);
  void* StringIdToImage;
  Status (*GetGlyph)(HiiFont* self, char16_t character, const FontDisplayInfo* font, ImageOutput** image,
                     size_t* baseline);
  void* GetFontInfo;
};

}  // namespace tavrel::uefi
