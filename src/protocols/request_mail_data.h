// The contact data that the support request form remembers. The description's compiler reads this file too.
#pragma once

#include "uefi/types.h"

namespace tavrel {

struct RequestMailItemData {
  std::array<char16_t, 64> Email;
  std::array<char16_t, 32> Name;
  std::array<char16_t, 32> Phone;
  std::array<char16_t, 32> Country;
  std::array<char16_t, 32> SerialNumber;
};
static_assert(sizeof(RequestMailItemData) == 384);

}  // namespace tavrel
