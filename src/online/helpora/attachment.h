#pragma once

#include "online/helpora/request.h"

namespace tavrel {

inline constexpr size_t LargestAttachment = 3'000'000;

// Lets the user choose a file, and reads it. Nothing when there was no choice, or the file is empty or too large.
std::optional<AttachedFile> AttachHelporaFile();

}  // namespace tavrel
