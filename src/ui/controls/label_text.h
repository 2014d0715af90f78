// Subtitles and help texts can stand for something other than themselves.
#pragma once

#include "base/string.h"
#include "display/pixels.h"

namespace tavrel {

// Draws the separator or the picture that the text names, and answers whether it named one.
bool DrawLabelGraphic(const Rect& area, StringView text);

// A help text may begin with "NRVGUID:" and the key of its submenu's icon.
Result<Guid> IconKeyOf(StringView help);
StringView WithoutIconKey(StringView text);

}  // namespace tavrel
