// The edge of a popup window. Both take the window's whole layer, which has room for the shadow around the body.
#pragma once

#include "display/drawing/canvas.h"

namespace tavrel {

constexpr Rect PopupBody(Size layer) { return {9, 9, layer.Width - 23, layer.Height - 23}; }

void DrawPopupOutline(Canvas layer);
void DrawSoftShadow(Canvas layer);

}  // namespace tavrel
