// A loaded program's headers, which say which processor it is built for.
#include "base/image_machine.h"

#include "tests/support/support.h"

using namespace tavrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sim::UsePoolOnly();
  // It ends where its block does, so that the sanitizer sees a read beyond it.
  const Bytes image(data, data + size);
  const auto machine = ReadImageMachine(image);
  if (!machine) return 0;
  // The machine is a field of the header that was found, and nothing else.
  const bool te = ReadAt<uint16_t>(image).ValueOr(0) == 0x5A56;
  const size_t at = te ? 2 : ReadAt<uint32_t>(image, 0x3C).ValueOr(0) + 4;
  if (ReadAt<uint16_t>(image, at).ValueOr(0) != std::to_underlying(*machine)) __builtin_trap();
  std::ignore = CanRunOnThisMachine(*machine);
  return 0;
}
