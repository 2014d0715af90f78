// Updates that were asked for before the last reset. Each is forgotten before its first write, so it is made once.
#pragma once

#include "core/base/string.h"
#include "protocols/flarion.h"

namespace tavrel {

// At the start of POST: binds the flash service and takes the pending steps.
void FlarionHookInit();

enum class MeReflashStep : uint8_t { FlashFile = 1, UpdateMeRegion = 4 };

// Leaves a step for the next boot, with the path of its image on some volume.
Status ScheduleMeReflash(MeReflashStep step, StringView path);

// The operating system writes it, so nothing in it is trusted.
struct UtilityRequest {
  static Result<UtilityRequest> Parse(ByteSpan record);

  Flags<UpdateFlag> Options;
  String Path;
};

}  // namespace tavrel
