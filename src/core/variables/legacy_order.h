// The format of LegacyDevOrder: one group after another, each listing the BBS table indexes of one kind of device.
#pragma once

#include "base/legacy_groups.h"

namespace tavrel {

// The default order with its groups in the sequence of the stored one; the stored one when their groups differ.
Result<Buffer> ReorderDefaultLegacyDevOrder(ByteSpan defaultOrder);

}  // namespace tavrel
