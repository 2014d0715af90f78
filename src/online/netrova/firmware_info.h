#pragma once

#include "base/string.h"

namespace tavrel {

// The firmware that the web server offers, as views of its answer.
struct FirmwareInfo {
  static constexpr size_t LongestVersion = 15;
  static constexpr size_t LongestPath = 255;

  AsciiView Version;  // Without its letter: "1.30".
  AsciiView Path;
  AsciiView Description;  // May be empty.
};

// The first entry of the type "Normal". Status::Unsupported when there is none that makes sense.
Result<FirmwareInfo> ParseFirmwareInfo(AsciiView answer);

}  // namespace tavrel
