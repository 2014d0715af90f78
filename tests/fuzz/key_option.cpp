/*
 * A key option must parse exactly when the input holds its header and as many keys as the header's
 * count names.
 */
#include "post/keys/boot_hot_keys.h"
#include "tests/support/support.h"
#include "uefi/boot_manager.h"

using namespace tavrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t keys = ReadPadded<uefi::KeyOptionHeader>({data, size}).KeyCount;
  const bool complete = size >= sizeof(uefi::KeyOptionHeader) + keys * sizeof(uefi::InputKey);
  if (static_cast<bool>(ParseKeyOption({data, size})) != complete) __builtin_trap();
  return 0;
}
