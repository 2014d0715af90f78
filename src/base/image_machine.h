// The processor that a loaded program is built for.
#pragma once

#include "base/bytes.h"
#include "uefi/image_machine.h"

namespace tavrel {

// From the headers of a PE or TE image. The image is outside bytes, so nothing in it is trusted: Status::Unsupported
// when it has neither header.
Result<uefi::ImageMachine> ReadImageMachine(ByteSpan image);

// Byte code runs wherever an interpreter for it is; any other machine but this one's cannot be started.
bool CanRunOnThisMachine(uefi::ImageMachine machine);

}  // namespace tavrel
