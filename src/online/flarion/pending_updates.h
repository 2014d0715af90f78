// Updates that were asked for before the last reset. Each is forgotten before its first write, so it is made once.
#pragma once

#include "base/string.h"
#include "protocols/flarion.h"

namespace tavrel {

// At the start of POST: binds the flash service and takes the pending steps.
void FlarionHookInit();

// Leaves it for the next boot to flash the image at that path, which is taken from that volume and no other.
Status ScheduleFlashFromVolume(Handle volume, StringView path);

// The operating system writes it, so nothing in it is trusted.
struct UtilityRequest {
  static Result<UtilityRequest> Parse(ByteSpan record);

  Flags<UpdateFlag> Options;
  String Path;
};

}  // namespace tavrel
