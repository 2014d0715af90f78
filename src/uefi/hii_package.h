#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

enum class HiiPackageType : uint8_t {
  All = 0x00,
  Guid = 0x01,
  Forms = 0x02,
  Strings = 0x04,
  Fonts = 0x05,
  Images = 0x06,
  SimpleFonts = 0x07,
  DevicePath = 0x08,
  KeyboardLayout = 0x09,
  Animations = 0x0A,
  End = 0xDF,
};

enum class StringBlockType : uint8_t {
  End = 0x00,
  Scsu = 0x10,
  ScsuFont,
  ScsuRun,
  ScsuFontRun,
  Ucs2,
  Ucs2Font,
  Ucs2Run,
  Ucs2FontRun,
  Duplicate = 0x20,
  Skip2,
  Skip1,
  Extended1 = 0x30,
  Extended2,
  Extended4,
};

inline constexpr size_t GlyphWidth = 8;
inline constexpr size_t GlyphHeight = 19;

// In a string, these switch the glyphs that follow between one column and two.
inline constexpr char16_t NarrowChar = 0xFFF0;
inline constexpr char16_t WideChar = 0xFFF1;
inline constexpr char16_t NonBreakingChar = 0xFFF2;

// Packages follow each other without padding, so one may lie at any address.
#pragma pack(push, 1)

// Packages follow, the last of type End. Also the interface on the handle of an image that carries a list.
struct HiiPackageListHeader {
  static constexpr Guid Id = "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;

  Guid PackageListGuid;
  uint32_t PackageLength;  // of the whole list
};
static_assert(sizeof(HiiPackageListHeader) == 20);

struct HiiPackageHeader {
  static constexpr int TypeShift = 24;

  static constexpr HiiPackageHeader Of(HiiPackageType type, size_t length) {
    return {static_cast<uint32_t>(type) << TypeShift | static_cast<uint32_t>(length)};
  }
  constexpr uint32_t Length() const { return LengthAndType & ((1u << TypeShift) - 1); }  // with this header
  constexpr HiiPackageType Type() const { return static_cast<HiiPackageType>(LengthAndType >> TypeShift); }

  uint32_t LengthAndType;
};
static_assert(sizeof(HiiPackageHeader) == 4);

// The language's code follows in ASCII; the string blocks start at StringInfoOffset.
struct HiiStringPackageHeader {
  HiiPackageHeader Header;
  uint32_t HeaderSize;
  uint32_t StringInfoOffset;
  std::array<char16_t, 16> LanguageWindow;
  StringId LanguageName;
};
static_assert(sizeof(HiiStringPackageHeader) == 46);

// The narrow glyphs follow, then the wide ones.
struct HiiSimpleFontPackageHeader {
  HiiPackageHeader Header;
  uint16_t NarrowGlyphCount;
  uint16_t WideGlyphCount;
};
static_assert(sizeof(HiiSimpleFontPackageHeader) == 8);

struct NarrowGlyph {
  char16_t Char;
  uint8_t Attributes;
  std::array<uint8_t, GlyphHeight> Rows;
};
static_assert(sizeof(NarrowGlyph) == 22);

struct WideGlyph {
  char16_t Char;
  uint8_t Attributes;
  std::array<uint8_t, GlyphHeight> LeftRows;
  std::array<uint8_t, GlyphHeight> RightRows;
  std::array<uint8_t, 3> Pad;
};
static_assert(sizeof(WideGlyph) == 44);

#pragma pack(pop)

}  // namespace tavrel::uefi
