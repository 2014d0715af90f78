// Animated logos play on the POST screen until setup is entered or booting begins.
#pragma once

#include "display/graphics/placement.h"
#include "display/images/gif.h"

namespace tavrel {

// Plays on from the picture, which the caller has just drawn at this place. A still image is merely freed.
// With a request to enter setup pending, all animations are stopped instead.
void StartGifAnimation(DecodedImage image, Placement placement, Point offset);

// Ends and frees all animations, and clears the screen whether or not there were any.
void StopLogoAnimations();

// Ends and frees all animations and leaves the screen alone: for when something else has taken it over.
void EndLogoAnimations();

}  // namespace tavrel
