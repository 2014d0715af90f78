#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

// Only the first eight can be backgrounds.
enum class TextColor : uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGray,
  DarkGray,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  White,
};

constexpr uint8_t TextAttribute(TextColor foreground, TextColor background) {
  return static_cast<uint8_t>(static_cast<int>(foreground) | static_cast<int>(background) << 4);
}

struct TextOutputMode {
  int32_t MaxMode;
  int32_t Mode;
  int32_t Attribute;
  int32_t CursorColumn;
  int32_t CursorRow;
  bool CursorVisible;
};

struct SimpleTextOutput {
  static constexpr Guid Id = "387477C2-69C7-11D2-8E39-00A0C969723B"_guid;

  Status (*Reset)(SimpleTextOutput* self, bool extendedVerification);
  Status (*OutputString)(SimpleTextOutput* self, const char16_t* text);
  Status (*TestString)(SimpleTextOutput* self, const char16_t* text);
  Status (*QueryMode)(SimpleTextOutput* self, size_t mode, size_t* columns, size_t* rows);
  Status (*SetMode)(SimpleTextOutput* self, size_t mode);
  Status (*SetAttribute)(SimpleTextOutput* self, size_t attribute);
  Status (*ClearScreen)(SimpleTextOutput* self);
  Status (*SetCursorPosition)(SimpleTextOutput* self, size_t column, size_t row);
  Status (*EnableCursor)(SimpleTextOutput* self, bool visible);
  TextOutputMode* Mode;
};

}  // namespace tavrel::uefi
