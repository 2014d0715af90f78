// What a drive says about itself.
#pragma once

#include "base/string.h"
#include "uefi/ata.h"

namespace tavrel {

// Of a handle with Disk Info. A drive that is not ATA gives an error.
Result<uefi::AtaIdentifyData> IdentifyAtaDrive(Handle drive);

// The first characters of such a text, in reading order and without the spaces around them.
Result<AsciiString> AtaText(std::span<const char> field, size_t longest = SIZE_MAX);

}  // namespace tavrel
