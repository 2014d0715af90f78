#pragma once

#include "core/base/variable.h"

namespace tavrel::refboard {

// A variable that the setup driver reaches through the board's Config Access.
struct ServedStore {
  VariableName Variable;
  uint32_t Attributes;
  size_t Size;
  const uint8_t* Defaults;  // Null unless it holds settings.
};

}  // namespace tavrel::refboard
