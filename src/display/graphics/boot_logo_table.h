// The ACPI boot graphics table, by which an operating system can keep our logo on the screen while it starts.
#pragma once

#include "uefi/status.h"

namespace tavrel {

// Publishes what the screen shows in the drawn area. An animation has no one picture, and so counts as not displayed.
Status PublishBootLogoTable(bool animated);

// For when the screen no longer shows the logo. The picture stays available.
void InvalidateBootLogoTable();

// Withdraws the table and frees the picture.
void RemoveBootLogoTable();

}  // namespace tavrel
