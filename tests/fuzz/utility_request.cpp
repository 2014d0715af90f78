/*
 * Parses arbitrary bytes as a utility request, and traps if header and path together exceed the
 * input's size.
 */
#include "online/flarion/pending_updates.h"
#include "tests/support/support.h"

using namespace tavrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sim::UsePoolOnly();
  const auto request = UtilityRequest::Parse({data, size});
  if (request && sizeof(UtilityRequestHeader) + BytesOfAll(request->Path.View()).size() > size) __builtin_trap();
  return 0;
}
