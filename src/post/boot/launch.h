// Every boot ends here.
#pragma once

#include "base/device_path.h"

namespace tavrel {

// Whether a failure goes to the status-code service. A mere search for something to boot is not worth a report.
enum class LaunchErrors : bool { Silent, Reported };

// Answers why nothing was started, or else what the image ended with. Under BootFlow::HandOver the board launches.
Status LaunchDevicePath(DevicePathView path, ByteSpan loadOptions, LaunchErrors errors);

// Whether the last launch got as far as starting a program, so that an error it answered is the program's own.
bool LastLaunchStartedImage();

// Freezes the drives, so that what we start cannot set or change their passwords.
void StopVendorProtocolsBeforeBoot();

}  // namespace tavrel
