// Text on the screen, as one-shot layers. An area that is too small for a single line grows to the right and down.
#pragma once

#include "display/fonts/text_images.h"

namespace tavrel {

inline constexpr Pixel DisabledTextColor = 0x828282;
inline constexpr Pixel HighlightTextColor = 0x00FCFF;
inline constexpr Pixel HighlightBackgroundColor = 0x14778A;

// A background colour fills the whole area, with square corners. Lines that are given stay as they are.
Status DrawTextAt(const Rect& area, StringView text, const TextStyle& style);
Status DrawTextAt(const Rect& area, TextLines lines, const TextStyle& style);

// Also follows TextFlag::Ellipsis.
Status DrawTextEllipsis(const Rect& area, StringView text, const TextStyle& style);

// Also follows escape sequences: this is the one for texts that come from other drivers.
Status DrawFormattedText(const Rect& area, StringView text, const TextStyle& style);
Status DrawFormattedText(const Rect& area, TextLines lines, const TextStyle& style);

// In the colours of a text-mode attribute. When its two colours are the same, there is no background.
Status DrawTextWithAttribute(Point position, StringView text, FontSize font, uint8_t attribute);

enum class TextState { Normal, Highlighted, Disabled };

// The prompt of a row.
Status DrawTextWithState(const Rect& area, StringView text, FontSize font, TextState state);

}  // namespace tavrel
