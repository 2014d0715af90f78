#pragma once

#include "uefi/status.h"

namespace tavrel {

// Tells the operating system that it may ask for setup, and takes such a request, once, as BootFlow::FirmwareUi.
Status HandleOsIndications();

}  // namespace tavrel
