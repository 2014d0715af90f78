#pragma once

#include "uefi/status.h"

namespace tavrel::refboard {

// Publishes the board's name and its firmware's version.
Status StartBoardInfo();

}  // namespace tavrel::refboard
