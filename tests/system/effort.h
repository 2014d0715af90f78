#pragma once

#include <cstdlib>

namespace tavrel {

// These tests take samples, so that a run stays short. With TAVREL_THOROUGH set they take hours and leave nothing out.
inline bool IsThoroughRun() { return std::getenv("TAVREL_THOROUGH") != nullptr; }

}  // namespace tavrel
