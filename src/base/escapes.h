// What a text may carry beside its characters. None of it takes room on the screen.
//   ESC [ intensity ; foreground ; background m     a change of colour
//   ESC { letter number ; number ... #              a directive to whoever shows the text
//   0xFFF0, 0xFFF1                                  the HII markers for narrow and wide glyphs
#pragma once

#include "base/string.h"
#include "uefi/hii_package.h"
#include "uefi/simple_text_output.h"

namespace tavrel {

inline constexpr char16_t EscapeCharacter = 0x1B;

constexpr bool IsWidthMarker(char16_t character) {
  return character == uefi::NarrowChar || character == uefi::WideChar;
}

// What the escape leaves out is absent. An unknown colour code gives black.
struct ColorEscape {
  std::optional<bool> Intense;
  std::optional<uefi::TextColor> Foreground;
  std::optional<uefi::TextColor> Background;

  bool operator==(const ColorEscape&) const = default;
};

// Numbers that are not given are zero; those that do not fit are dropped.
struct EscapeDirective {
  char Letter = 0;
  std::array<uint32_t, 4> Numbers{};

  bool operator==(const EscapeDirective&) const = default;
};

// The length of the escape sequence that the text begins with, or 0. One that is never closed takes the whole text.
size_t EscapeLength(StringView text);

// Takes one escape sequence, or else one character, off the front of a text.
StringView TakeTextUnit(StringView& text);
// Whether such a unit is a character that is drawn.
inline bool IsDrawnUnit(StringView unit) { return unit.size() == 1 && !IsWidthMarker(unit.front()); }

// Both read the sequence that the text begins with, and give nothing unless it is well-formed.
std::optional<ColorEscape> ParseColorEscape(StringView text);
std::optional<EscapeDirective> ParseEscapeDirective(StringView text);

}  // namespace tavrel
