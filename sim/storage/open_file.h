// The file protocol. An open file is a pool block, so one that is never closed counts as left over.
#pragma once

#include "sim/storage/file_system.h"

namespace tavrel::sim {

Result<uefi::File*> OpenRoot(FileSystem& system);

}  // namespace tavrel::sim
