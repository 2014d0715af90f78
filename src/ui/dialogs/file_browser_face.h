// Where the parts of the file browser lie, and the pictures that they lie on.
#pragma once

#include "ui/dialogs/panel_list.h"

namespace tavrel {

inline constexpr Themed<int> FileIconColumn{.FullHd = 34, .Basic = 30};

// In screen coordinates.
struct FileBrowserFace {
  Bitmap Pixels;
  Rect Bounds;
  Rect VolumeButton;
  PanelList::Area Files;
  PanelList::Area Description;
  Rect NameBox;
  Point OkButton;
  Point ExitButton;
};

// All that never changes: the ground, both panels with their titles, and the name box's label.
Result<FileBrowserFace> RenderFileBrowserFace();

// Gives the button its place, its two faces and its colours.
Status DressVolumeButton(GraphicButton& button, const Rect& bounds);
// The text, cut to what the button has room for.
void LabelVolumeButton(GraphicButton& button, StringView text);

}  // namespace tavrel
