// The two lists that say what to download. What is read from them points into their text.
#pragma once

#include "base/string.h"

namespace tavrel {

struct DriverFile {
  AsciiView System;  // The operating system that it is for.
  AsciiView Path;
};

// The files of one kind, as "LAN", in the web server's list. Status::NotFound when there are none.
Result<List<DriverFile>> ParseDriverList(AsciiView text, AsciiView tag);

// The paths, below /setup, of the installer's own files for a board.
Result<List<AsciiView>> ParseBrowserXml(AsciiView text, AsciiView model);

// Those that the files are for: the well-known ones first, and sixteen at most with all of those.
Result<List<AsciiView>> ListOperatingSystems(std::span<const DriverFile> files);

}  // namespace tavrel
