#pragma once

#include <gtest/gtest.h>

#include <string>

#include "sim/display.h"

namespace tavrel {

// Compares with tests/screens/NAME.png, which must exist. When they differ, what was seen is saved as
// build/screens/NAME.png. With TAVREL_UPDATE_SCREENS set in the environment, the reference is replaced instead.
testing::AssertionResult LooksLike(const std::string& name, const sim::Picture& seen = sim::Screen());

}  // namespace tavrel
