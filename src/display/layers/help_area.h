// The area beside the item list that explains the focused item.
#pragma once

#include "uefi/types.h"

namespace tavrel {

inline constexpr Guid QrCodeImageGuid = "94BE4A0E-1292-44F6-9D0C-85F64E6D0FED"_guid;

// Paints the area afresh, with its heading and QR code, for a help text to be drawn over it.
Status CreateDialogLayer();

Status DrawDescriptionText();
Status DrawQrCodeHelp();

}  // namespace tavrel
