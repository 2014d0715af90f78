// Helpora: a form in which the user describes a problem, and which goes to the support department by mail.
#pragma once

#include "uefi/status.h"

namespace tavrel {

Status InstallRequestFormProtocol();

}  // namespace tavrel
