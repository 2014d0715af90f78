#pragma once

#include "uefi/form_browser2.h"

namespace tavrel {

// The interface through which any driver can show its forms in our setup.
extern const uefi::FormBrowser2 OwnFormBrowser;

}  // namespace tavrel
