/*
 * A path that validates must survive a walk over its nodes, a second reading by FromFirmware and a
 * conversion to text.
 */
#include "base/device_names.h"
#include "tests/support/support.h"

using namespace tavrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sim::UsePoolOnly();
  const auto path = DevicePathView::Validate({data, size});
  if (!path) return 0;

  size_t walked = 0;
  for (const PathNode node : *path) walked += node.Bytes.size();
  if (walked != path->NodeBytes().size() || Must(DevicePathView::FromFirmware(path->Raw())) != *path) __builtin_trap();

  (void)Must(DevicePathToDisplayText(*path));
  if (const auto trimmed = TrimLastDevicePathNode(*path)) {
    // Putting the last node back must give the same path again.
    if (Must(AppendDevicePathNode(*trimmed, path->LastNode().Bytes)).View() != *path) __builtin_trap();
  }
  return 0;
}
