// The input: a count, that many attribute bytes (for options 0, 1, ...), two bytes of an edit, and a stored order.
#include "post/boot/option_order.h"

#include <set>

#include "core/variables/order_lists.h"
#include "tests/support/support.h"

namespace tavrel {
namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

std::multiset<uint16_t> OptionsIn(const OptionOrder& order) {
  std::multiset<uint16_t> numbers{order.begin(), order.end()};
  numbers.erase(gUnusedBootNumber);
  return numbers;
}

// Whatever the edit, no option is listed twice, and none is lost but the one that was in that position.
void CheckEdit(OptionOrder order, size_t position, uint16_t number) {
  std::ranges::replace_if(order, IsBootOptionDisabled, gUnusedBootNumber);
  const auto edited = SetBootOrderPosition(BytesOfAll(order), position, number);
  Check(static_cast<bool>(edited) == (position < order.size()));
  if (!edited) return;
  Check(edited->size() == BytesOfAll(order).size());
  const auto after = OptionsIn(Must(ParseOptionOrder(*edited)));
  Check(std::ranges::adjacent_find(after) == after.end());
  for (const uint16_t before : OptionsIn(order)) Check(before == order[position] || after.contains(before));
}

Status Exercise(ByteReader in) {
  constexpr size_t MostOptions = 16;
  gBootOptions.Clear();
  for (const uint8_t attributes : TRY(in.Bytes(TRY(in.U8()) % MostOptions))) {
    const auto number = static_cast<uint16_t>(gBootOptions.size());
    Must(gBootOptions.Append({{Flags<uefi::LoadOptionAttribute>::FromBits(attributes)}, number}));
  }
  const uint8_t position = TRY(in.U8());
  const uint8_t number = TRY(in.U8());

  auto normal = Must(NormalizeOrder(Must(ParseOptionOrder(in.Rest())), gBootOptions));
  Check(std::ranges::is_permutation(normal, gBootOptions, {}, {}, &BootOptionRecord::Number));
  Check(std::ranges::equal(normal, Must(NormalizeOrder(normal, gBootOptions))));
  CheckEdit(std::move(normal), position, number < gBootOptions.size() ? number : gUnusedBootNumber);
  return Status::Success;
}

}  // namespace
}  // namespace tavrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavrel::sim::UsePoolOnly();
  tavrel::Exercise(tavrel::ByteReader{{data, size}});
  return 0;
}
