/*
 * Whatever parses as a load option must serialize to exactly the bytes it was read from.
 */
#include "base/load_option.h"

#include "tests/support/support.h"

using namespace tavrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sim::UsePoolOnly();
  const auto option = ParseLoadOption({data, size});
  if (option && !SameBytes(Must(SerializeLoadOption(*option)), {data, size})) __builtin_trap();
  return 0;
}
