#pragma once

#include "base/list.h"

namespace tavrel {

// Checks a downloaded file and flashes it: at once, or from a USB stick after a reset when the management engine
// wants that. Returns only when nothing was flashed.
Status FlashDownloadedImage(Buffer file);

}  // namespace tavrel
