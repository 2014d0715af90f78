// What the firmware build has made.
#pragma once

#include <filesystem>

#include "sim/firmware_volume.h"
#include "sim/images.h"

namespace tavrel::sim {

// Throws when it cannot be read.
Bytes ReadHostFile(const std::filesystem::path& path);

// The volume that the reference board has in QEMU: the product's files, and those that stand in for a board's own.
Volume BoardVolume();
// tavrel.fv.
Volume ProductVolume();

// Publishes a volume, whose driver then loads as `entry` with the program's strings on its image handle.
Handle AddDriverVolume(Volume volume, std::function<Status(Handle image)> entry);

// The image handle that the driver's entry point would be given, for a test that calls only parts of the driver.
Handle LoadDriverImage(Volume volume = BoardVolume());

}  // namespace tavrel::sim
