// What the build makes of the board's description.
#pragma once

#include "base/variable.h"

namespace tavrel::refboard {

// A variable that the setup driver reaches through the board's Config Access.
struct ServedStore {
  VariableName Variable;
  uint32_t Attributes;
  size_t Size;
  ByteSpan Defaults;  // Empty unless it holds settings.
};

// The forms package comes first.
extern const ByteSpan PackageList;
extern const ByteSpan StandardDefaults;
extern const ByteSpan ManufacturingDefaults;
extern const std::span<const ServedStore> ServedStores;

}  // namespace tavrel::refboard
