// Uses what the firmware's own drivers know about text: their font, their string store and their names for devices.
#include "base/device_names.h"
#include "base/protocol.h"
#include "core/hii/languages.h"
#include "core/hii/strings.h"
#include "core/hii/text_width.h"
#include "display/graphics/console_graphics.h"
#include "display/graphics/placement.h"
#include "display/graphics/text_image.h"
#include "tests/vm/probe.h"

namespace tavrel {
namespace {

Status ReportAddedString() {
  // Added once, under a single id, and then asked for in each language of the table, so the log
  // shows what every language gets for it.
  const StringId id = TRY(AddStringToHii(gHiiHandle, u"added"));
  for (const Language& language : gLanguageTable)
    Report("string: %s", TRY(HiiGetString(gHiiHandle, id, language.Code)));
  return Status::Success;
}

Status ReportDevices() {
  for (const Handle device : TRY(LocateHandles(uefi::DevicePathNode::Id))) {
    // A device without a name is passed over, while a named one whose path cannot be read ends the
    // probe with that error.
    const auto name = GetDeviceDisplayName(device);
    if (name) Report("device %s is %s", TRY(DevicePathToDisplayText(TRY(DevicePathView::OfHandle(device)))), *name);
  }
  return Status::Success;
}

}  // namespace

Status RunProbe() {
  // Two plain letters stand between an escape sequence and a private-use character, so the number
  // shows whether those add to the width.
  Report("width: %d", GetStringWidth(u"\x1B[1mAB\uE000"));
  TRY(ReportAddedString());
  TRY(ReportDevices());
  ClearGraphicsScreen();
  ComputeImagePlacement(TRY(HiiStringToImage(u"Boot", 0xFFFFFF, 0x000080)), Placement::TopLeft, {200, 100});
  return Status::Success;
}

}  // namespace tavrel
