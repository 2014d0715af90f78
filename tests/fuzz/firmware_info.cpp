/*
 * A record that parses must keep its version within LongestVersion and free of quotes, and its
 * path and description free of any <.
 */
#include "online/netrova/firmware_info.h"

using namespace tavrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto info = ParseFirmwareInfo({reinterpret_cast<const char*>(data), size});
  if (!info) return 0;
  if (info->Version.size() > FirmwareInfo::LongestVersion || info->Version.contains('"')) __builtin_trap();
  if (info->Path.contains('<') || info->Description.contains('<')) __builtin_trap();
  return 0;
}
