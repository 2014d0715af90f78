// Loading and starting images. No machine code is run: the bytes of a file stand for a function linked into the test.
#pragma once

#include <functional>

#include "sim/device_paths.h"
#include "uefi/boot_services.h"
#include "uefi/image_machine.h"

namespace tavrel::sim {

struct Program {
  std::function<Status(Handle image)> Entry;
  // A driver stays loaded when it succeeds; an application never does.
  bool IsDriver = false;
  // Published on the image handle, unless empty.
  Bytes PackageList;
};

// From now on a file with these contents loads as that program.
void RegisterProgram(Bytes file, Program program);

// The contents for a file that loads as a new application.
Bytes MakeApplication(std::function<Status(Handle image)> entry);
// A program built for another processor, which the platform loads but does not start.
Bytes MakeForeignProgram(uefi::ImageMachine machine);
// One that exits boot services, which ends the run as State::Booted.
Bytes MakeOperatingSystem();

struct StartedImage {
  DevicePath Path;
  Bytes LoadOptions;
};

// Since power-on, in order.
const std::vector<StartedImage>& StartedImages();
size_t LoadedImageCount();

// The image of the firmware itself, which is the parent of what it dispatches.
Handle CoreImageHandle();

void InstallImages(uefi::BootServices& services);

}  // namespace tavrel::sim
