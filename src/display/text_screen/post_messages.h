// The text POST screen: a logo, and below it the scrolling area that POST messages go to.
#pragma once

#include "display/text_screen/text_screen.h"

namespace tavrel {

// The firmware file with the picture at the top of the text POST screen. A board need not have one.
inline constexpr Guid PostScreenLogoFileGuid = "5D0C7B1E-93A4-4F62-8B57-E1C20A6D4F38"_guid;

// Where the next message goes, and its attribute.
inline size_t gPostCursorColumn;
inline size_t gPostCursorRow;
inline TextAttribute gPostMessageAttribute = KeepAttributes;

enum class PostLine : bool {
  // Wraps at the grid's edge and leaves the cursor behind the text.
  Continue,
  // Wraps at the area's edge and leaves the cursor at the start of the next line.
  Finish,
};

// Until the text POST screen is first drawn, messages are only kept.
void PrintPostMessage(StringView message, PostLine line);

// The cursor goes home, and the area becomes the first 80 columns of rows 0 to 24.
void ResetPostMessageArea();
// Shows the messages. The first call also moves the area down to `topRow`, dropping the oldest that no longer fit.
void SetPostMessageArea(size_t topRow);

// Switches to text, and draws the logo and the messages so far.
void RedrawPostScreen();

}  // namespace tavrel
