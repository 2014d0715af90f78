// The user's road to an update: look for image files, choose one, flash it.
#pragma once

#include "base/result.h"

namespace tavrel {

// Returns only when nothing was flashed.
Status RunFlarionFileUpdate();

}  // namespace tavrel
