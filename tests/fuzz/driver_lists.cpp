/*
 * Parses the input both as a driver list and as a browser XML file, and checks the path of every
 * file found.
 */
#include "online/drivolan/driver_lists.h"

#include "online/http/requests.h"
#include "sim/pool_only.h"

using namespace tavrel;

namespace {

// Whatever a list names, its request has the four lines that we wrote and no others.
void CheckPath(AsciiView path) {
  if (path.empty()) __builtin_trap();
  // A path may be refused, but a line break in it must not get through and add a line.
  const auto request = DriverRequest("GET", FallbackServer, path);
  if (request && std::ranges::count(AsciiView{request->CString()}, '\n') != 4) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sim::UsePoolOnly();
  const AsciiView text{reinterpret_cast<const char*>(data), size};
  if (const auto files = ParseDriverList(text, "LAN")) {
    for (const DriverFile& file : *files) CheckPath(file.Path);
    const size_t systems = ListOperatingSystems(*files)->size();
    // A list that parses must name at least one system and at most 16.
    if (systems == 0 || systems > 16) __builtin_trap();
  }
  for (const AsciiView path : ParseBrowserXml(text, "Board").ValueOr({})) CheckPath(path);
  return 0;
}
