/*
 * Looks up two variable names in arbitrary bytes; a value that is found must lie wholly within
 * those bytes.
 */
#include <cstdlib>

#include "core/forms/nvar_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavrel;
  for (const StringView name : {u"", u"Setup"}) {
    const auto found = GetNvarVariable({data, size}, name, Guid{});
    if (found && (found->data() < data || found->data() + found->size() > data + size)) std::abort();
  }
  return 0;
}
