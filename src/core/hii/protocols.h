// The firmware's HII services. Start-up fails without them, so afterwards none of these is null.
#pragma once

#include "base/result.h"
#include "uefi/hii_config_access.h"
#include "uefi/hii_config_routing.h"
#include "uefi/hii_database.h"
#include "uefi/hii_font.h"
#include "uefi/hii_string.h"

namespace tavrel {

inline uefi::HiiFont* gHiiFont;
inline uefi::HiiDatabase* gHiiDatabase;
inline uefi::HiiString* gHiiString;
inline uefi::HiiConfigRouting* gHiiConfigRouting;

Status HiiLocateProtocols();

// Of the driver that owns a package list.
Result<Handle> GetDriverHandle(HiiHandle hii);
Result<uefi::HiiConfigAccess*> GetConfigAccess(HiiHandle hii);

}  // namespace tavrel
