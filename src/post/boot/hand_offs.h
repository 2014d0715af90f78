// What the board's drivers are given before a UEFI image starts, and when it has returned.
#pragma once

#include "uefi/status.h"

namespace tavrel {

Status PassAcpiRootBeforeBoot();
Status PublishBoardInfoBeforeBoot();
void CallBoardServiceBeforeBoot();
void CallBoardServiceAfterLaunch();

}  // namespace tavrel
