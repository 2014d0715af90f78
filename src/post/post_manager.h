// What start-up needs of POST.
#pragma once

#include "protocols/post_manager.h"

namespace tavrel {

// The interface that start-up installs.
extern const PostManagerProtocol gPostManager;

// Watches for the consoles. The POST screen and the key polling start as soon as they are all there, which may be
// during this call.
Status RegisterConsoleNotifications();

}  // namespace tavrel
