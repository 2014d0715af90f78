// Small things that are drawn by the next redraw and then forgotten.
#pragma once

#include "base/string.h"
#include "display/drawing/boxes.h"

namespace tavrel {

// A box as RenderOutlinedBox draws it.
Status CreateBoxLayer(const Rect& area, const BoxLook& look);
Status CreateLineLayer(Point from, Point to, Pixel color);
// A separator across the middle of `area`.
Status CreateShadedBarLayer(const Rect& area);
// The marker of a row that begins at `corner`, in the middle of the row's height.
Status CreateHighlightLayer(Point corner, int rowHeight);

// The image file that a text of the form "FFSGUID:<GUID>" names. Status::Unsupported for any other text.
Status CreateImageLayerFromFfs(Point position, StringView text);

}  // namespace tavrel
