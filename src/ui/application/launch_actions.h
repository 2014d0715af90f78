// Starting a program from a page of setup, which goes on when that ends. While settings wait for a reset, the user is
// asked to save and reset instead.
#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

// The file of a firmware volume, or the first of the files on a disk, that the record names.
void LaunchListedFile(const GuidListRecord& record);
// By its place among the loaded options.
void LaunchBootOption(size_t index);

}  // namespace tavrel
