// The board's flash part, and the drivers that write it. It is a model: what runs is never read from it.
#pragma once

#include "base/bytes.h"

namespace tavrel::refboard {

// Where this board's images keep their FirmwareIdentity (tools/flash_image.py).
inline constexpr size_t FlashedIdentityOffset = 0xFF'F000;

void UseFlashPart(MutableByteSpan contents);
ByteSpan FlashPart();

// FlarionProtocol and FlashDeviceProtocol.
Status StartFlashService();

// Leaves the hand-off blocks of a boot in recovery mode, if the scenario names an image that is not in the flash yet.
Status StartRecovery();

}  // namespace tavrel::refboard
