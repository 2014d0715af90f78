#include "post/security/usb_key.h"

using namespace tavrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ByteSpan list{data, size};
  // No list admits a device that has no serial number, nor one whose number it does not even begin.
  if (IsListedUsbKey(list, {0x1234, 0x5678, u""})) __builtin_trap();
  if (IsListedUsbKey(list, {0x1234, 0x5678, u"AB12"}) && std::ranges::count(list, 'A') == 0) __builtin_trap();
  return 0;
}
