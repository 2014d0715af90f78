// The system font. As in QEMU it has Latin-1, arrows, box drawing and shapes, and whatever simple font packages add.
// Its own glyphs are not legible: each is a pattern made from its code.
#pragma once

#include <string_view>

namespace tavrel::sim {

// Registers a font package with these characters.
void AddGlyphs(std::u16string_view narrow, std::u16string_view wide);

void InstallHiiFont();

}  // namespace tavrel::sim
