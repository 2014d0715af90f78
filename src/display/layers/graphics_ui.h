// The start and end of a graphical screen, and the layers that stand for as long as it runs.
#pragma once

#include "display/layers/screen.h"
#include "display/theme/themed.h"

namespace tavrel {

// Broadcast to other drivers when the screen starts.
inline constexpr Guid GraphicsUiStartedSignal = "F504F8FE-7527-4B85-AE0B-EBBFB5BF0716"_guid;

// What a screen starts with. Over the display, the console and its mode are left alone.
enum class ScreenGround : uint8_t { Theme, Display };

// Set once a screen that starts from the theme has had the display. From then on the display may hold that screen's
// picture, in a mode that the console's text does not fill.
inline bool gThemedScreenShown;

// Each successful start needs its own shutdown. One within a running screen shares that screen, and has its
// background repainted; only the outermost shutdown ends it.
Status InitGraphicsUi(const Themed<DisplayTheme>& themes, ScreenGround ground = ScreenGround::Theme);
void ShutdownGraphicsUi();

// Has the next redraw start from the background and send the whole screen, whatever others drew on the display.
void CreateScreenLayers();

// Gives a layer the place and the pixels of a piece of the background, with which it can wipe that area.
Status CopyBackgroundTo(Layer& layer, const Rect& area);

// Each of these makes its layers on the first call, and shows them on every call.
void CreateFooterLayer();
// The background of the item list, to draw a page over, and the footer.
Status CreateFrameLayer(const Rect& frame);

}  // namespace tavrel
