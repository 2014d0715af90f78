// What the notices that hold POST up have in common.
#pragma once

#include <optional>

#include "uefi/simple_text_input.h"

namespace tavrel {

// Brings the text POST screen up, and leaves the keyboard to the caller.
void BeginNotice();

// The scan code of a key that is waiting.
std::optional<uefi::ScanCode> ReadNoticeKey();

constexpr bool AsksForSetup(std::optional<uefi::ScanCode> key) {
  return key == uefi::ScanCode::F2 || key == uefi::ScanCode::Delete;
}

}  // namespace tavrel
