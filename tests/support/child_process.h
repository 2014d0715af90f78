#pragma once

#include <functional>

#include "sim/archive.h"

namespace tavrel {

// Runs `body` in a copy of this process. Its test failures, a crash or lost memory fail the present test.
// `transfer` is called first there, to save, and then here, to load.
void RunInChildProcess(const std::function<void()>& body, const std::function<void(sim::Archive&)>& transfer);

}  // namespace tavrel
