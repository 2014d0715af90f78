// The board's side of the downloads: HTTP over its TCP.
#pragma once

#include "uefi/status.h"

namespace tavrel::refboard {

Status StartNetworkTransfer();
Status StartServerLookup();

}  // namespace tavrel::refboard
