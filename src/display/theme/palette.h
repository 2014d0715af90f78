// The colours of the artwork (src/resources/artwork/kit/palette.py), for what is drawn by code.
#pragma once

#include "display/pixels.h"

namespace tavrel::Colors {

inline constexpr Pixel Ink = 0x070A0D;  // Header, footer, the inside of entry fields.
inline constexpr Pixel Ground = 0x0C1116;
inline constexpr Pixel Panel = 0x121920;
inline constexpr Pixel Raised = 0x1B252E;  // Buttons.
inline constexpr Pixel Line = 0x222E38;    // Between areas.
inline constexpr Pixel Edge = 0x34444F;    // Around what can be clicked.

inline constexpr Pixel Text = 0xFFFFFF;
inline constexpr Pixel Soft = 0xB7C4CD;
inline constexpr Pixel Muted = 0x7F909C;  // Captions.
inline constexpr Pixel Disabled = 0x4A5761;

inline constexpr Pixel Accent = 0x2AD4E6;       // Lines and icons that have the focus.
inline constexpr Pixel AccentFill = 0x14778A;   // Under white text.
inline constexpr Pixel AccentShade = 0x0E333D;  // Under accented text or icons.

inline constexpr Pixel Good = 0x4CD694;
inline constexpr Pixel Warning = 0xF5B942;
inline constexpr Pixel Danger = 0xF2605C;

}  // namespace tavrel::Colors
