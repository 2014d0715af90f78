// The input: the width that was asked for, and a driver's answer with one byte a character.
#include <cstdlib>
#include <string>

#include "core/variables/config_routing.h"
#include "sim/pool_only.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tavrel;
  sim::UsePoolOnly();
  if (size == 0) return 0;
  const size_t width = data[0];
  const std::u16string answer{data + 1, data + size};
  for (const VariableFlags kind : {VariableFlags{}, VariableFlags{VariableFlag::NameValueStore}}) {
    const auto value = ParseConfigAnswer(answer, {.Name = {u"Mode"}, .Flags = kind}, width);
    if (value && value->size() != width) std::abort();
  }
  return 0;
}
