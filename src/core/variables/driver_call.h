#pragma once

#include "core/setup_data/records.h"

namespace tavrel {

// A driver may use BrowserCallback only while we are calling it. Calls nest, so set this with a ScopedValue.
struct DriverCall {
  HiiHandle Hii = nullptr;
  VariableIndex Variable = 0;  // What a BrowserCallback without a variable name means.
};

inline std::optional<DriverCall> gDriverCall;

}  // namespace tavrel
