// Draws the display engine's test scene in the monitor's own mode, and then points at the screen's far corner.
#include "tests/display/scene.h"

#include "tests/vm/probe.h"

namespace tavrel {

Status RunProbe() {
  LocateConsoleGop();
  TRY(SetNativeResolution());
  Scene scene;
  {
    // Resetting the board's console would bring back the 1024 x 768 of its cells, also on a smaller monitor.
    const ScopedValue<uefi::SimpleTextOutput*> noConsole{gST->ConOut, nullptr};
    TRY(scene.Start());
  }
  TRY(scene.DrawAll());
  Pause("drawn");
  Scene::PointAtFarCorner();
  Pause("pointed");
  return Status::Success;
}

}  // namespace tavrel
