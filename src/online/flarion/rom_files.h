// Image files on the volumes.
#pragma once

#include "online/flarion/rom_image.h"

namespace tavrel {

struct RomFile {
  Handle Volume;
  String Path;
  FirmwareVersion Version;
};

// This board's images on all volumes, newest first. A box shows the walk, which Esc cuts short.
// Status::NoMedia without a volume, Status::NotFound without an image.
Result<List<RomFile>> ScanRomFiles();

Result<RomImage> ReadRomFile(Handle volume, StringView path);

enum class WantedImage : bool { OfAnyBoard, OfThisBoard };

// From the first volume that has such an image at that path.
Result<RomImage> ReadRomFileFromMedia(StringView path, WantedImage wanted);

// As the box shows it: cut in the middle, before its last name. Fails when that name alone is too long.
Result<String> ShortenScanningPath(StringView path);

}  // namespace tavrel
