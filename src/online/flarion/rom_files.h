// Image files on the volumes.
#pragma once

#include "online/flarion/rom_image.h"

namespace tavrel {

struct RomFile {
  Handle Volume;
  String Path;
  FirmwareVersion Version;
};

// This board's images on all volumes, newest first. A box shows the walk, which Esc cuts short. A file or folder that
// cannot be read is left out, and the log names it.
// Status::NoMedia without a volume, Status::NotFound without an image.
Result<List<RomFile>> ScanRomFiles();

// Status::NotFound when the volume has no such file, Status::CompromisedData when the file holds no whole image; any
// other failure says that it could not be read.
Result<RomImage> ReadRomFile(Handle volume, StringView path);

// As ReadRomFile, and Status::IncompatibleVersion for an image of another board.
Result<RomImage> ReadBoardRomFile(Handle volume, StringView path);

enum class WantedImage : bool { OfAnyBoard, OfThisBoard };

// From the first volume that has such an image at that path; else as ReadRomFile for the first volume that has the
// file, or Status::IncompatibleVersion when an image there is another board's.
Result<RomImage> ReadRomFileFromMedia(StringView path, WantedImage wanted);

// The sentence that says why a file named for an update could not be read.
StringId DescribeRomFileProblem(Status problem);
// The file and why it cannot be used, as every road that refuses a file names it: "\new.rom: <reason>".
Result<String> DescribeUnusableRomFile(StringView path, StringId reason);

// As the box shows it: cut in the middle, before its last name. Fails when that name alone is too long.
Result<String> ShortenScanningPath(StringView path);

}  // namespace tavrel
