// The parts of the board that exist only under QEMU.
#pragma once

#include "base/string.h"

namespace tavrel::refboard {

// A file that QEMU was given with -fw_cfg.
Result<Buffer> ReadHostFile(AsciiView name);

// The state folder's flash.bin, which stands for the board's flash part. Empty when QEMU was not given it.
MutableByteSpan MapFlashFile();

// refboard.fv: the setup driver and its files.
ByteSpan EmbeddedVolume();

// QEMU's firmware has a boot manager of its own, which has already begun when the board starts. This undoes what it
// did to the variables that are the setup driver's.
void DisplaceStockBootManager();

// The firmware presents the file of -kernel as a file system, which would show up as one more drive.
void HideOwnFileSystem(Handle image);

// The stopwatch of bench/post_overhead.py. The firmware's time ends at the first call. The driver's runs from the
// second until an image is started, less the loading of images; both are then logged.
void MarkBoardEntry();
void TimeDriverUntilBoot();

// Logs, at each start of an image, the deepest that the stack has gone since the call.
void GaugeStackUntilBoot();

}  // namespace tavrel::refboard
