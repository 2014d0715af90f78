// The contents of a Boot#### or Driver#### variable.
#pragma once

#include "base/device_path.h"
#include "base/flags.h"
#include "uefi/boot_manager.h"

namespace tavrel {

struct LoadOption {
  Flags<uefi::LoadOptionAttribute> Attributes;
  String Description;
  DevicePath Path;
  // The rest of the path list. Only the option's maker knows what it means.
  Buffer FurtherPaths;
  // What the image is started with.
  Buffer OptionalData;

  bool IsActive() const { return Attributes.Has(uefi::LoadOptionAttribute::Active); }
  bool IsHidden() const { return Attributes.Has(uefi::LoadOptionAttribute::Hidden); }
};

// The operating system can write these variables, so nothing in them is trusted.
Result<LoadOption> ParseLoadOption(ByteSpan bytes);
Result<Buffer> SerializeLoadOption(const LoadOption& option);

}  // namespace tavrel
