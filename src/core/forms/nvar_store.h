// Images of a variable store made of "NVAR" records, as the variables StdDefaults and MfgDefaults hold them.
#pragma once

#include "base/string.h"

namespace tavrel {

// The newest data of a variable, as a view into the image; Status::NotFound when no sound record names it.
// The operating system can write these images, so a record that does not add up is passed over.
Result<ByteSpan> GetNvarVariable(ByteSpan image, StringView name, const Guid& vendor);

}  // namespace tavrel
