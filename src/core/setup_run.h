// What the core knows of a running setup, and may ask of its loop.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

struct SetupRun {
  PageNumber CurrentPage = MainPage;
  bool RedrawPage = true;         // The page's dynamic content is built again before it is drawn.
  bool RedrawBackground = false;  // Somebody else has used the screen.
  bool Exit = false;
};

// Null while setup is not on the screen.
inline SetupRun* gSetupRun;

inline bool gResetRequired;  // The machine is reset when setup ends.
inline bool gChangesSaved;   // Something was stored in this run, so discarding no longer calls the reset off.

inline void RequestPageRedraw() {
  if (gSetupRun != nullptr) gSetupRun->RedrawPage = true;
}

// After a driver was called: it may have drawn on the console, over setup, and left that there.
inline void RequestBackgroundRedraw() {
  if (gSetupRun != nullptr) gSetupRun->RedrawBackground = true;
}

}  // namespace tavrel
