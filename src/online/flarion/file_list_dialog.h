#pragma once

#include "online/flarion/rom_files.h"

namespace tavrel {

struct FileListOutcome {
  enum Kind : uint8_t { Left, Update, EnterSetup, Rescan };

  Kind What = Left;
  size_t File = 0;  // The one to update with, which the user has confirmed.
};

// Offers to enter setup only when the POST key has led here.
Result<FileListOutcome> RunFileListDialog(std::span<const RomFile> files);

}  // namespace tavrel
