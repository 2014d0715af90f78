#pragma once

#include "base/string.h"
#include "display/pixels.h"

namespace tavrel {

struct VolumeEntry {
  Handle Volume;
  String Name;
};

enum class VolumeUse : bool { Reading, Writing };

// The volumes that are fit for it, each named like "ST500DM002 (Partition 1)".
Result<List<VolumeEntry>> ListFileSystems(VolumeUse use);

// Drops their list down from a button, and answers with the index of the chosen one or Status::Aborted.
Result<size_t> RunVolumePopup(std::span<const VolumeEntry> volumes, const Rect& button);

}  // namespace tavrel
