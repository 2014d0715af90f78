// Drivers add, replace and remove their forms while these are loaded, often from inside a callback. Such a change is
// only noted when it happens and carried out between two actions, so no record moves while a driver is being called.
#pragma once

#include "uefi/types.h"

namespace tavrel {

// Notes changes from now on, or forgets those noted and notes no more.
Status WatchPackageChanges();
void StopWatchingPackageChanges();

bool HiiNotifyPending();

// Brings the records and the caches up to date. Status::NotFound when no change concerned them.
Status ProcessHiiPackNotifications();

}  // namespace tavrel
