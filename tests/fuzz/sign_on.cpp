/*
 * Parses arbitrary bytes as a sign-on, and traps if the answer is OutOfResources.
 */
#include "post/screen/sign_on.h"

#include "tests/support/support.h"

using namespace tavrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sim::UsePoolOnly();
  if (ParseSignOn({data, size}).Error() == Status::OutOfResources) __builtin_trap();
  return 0;
}
