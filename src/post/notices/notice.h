// What the notices that hold POST up have in common.
#pragma once

#include <optional>

#include "base/string.h"
#include "uefi/simple_text_input.h"

namespace tavrel {

// Brings the text POST screen up, and leaves the keyboard to the caller.
void BeginNotice();

// The scan code of a key that is waiting.
std::optional<uefi::ScanCode> ReadNoticeKey();

// The line that counts down ten seconds; `First` stands for the full ten when a notice has a text of its own for it.
struct CountdownTexts {
  StringId Counting;
  StringId Over;
  std::optional<StringId> First;
};

// Answers whether the user has cut it short by asking for setup.
bool RunNoticeCountdown(const CountdownTexts& texts);

// Says something on the POST screen that the user should read before booting goes on: the message, and then ten
// seconds in which F2 or Delete asks for setup. Every notice that tells why a start did not go as asked uses it.
void TellOnPostScreen(StringView message);

constexpr bool AsksForSetup(std::optional<uefi::ScanCode> key) {
  return key == uefi::ScanCode::F2 || key == uefi::ScanCode::Delete;
}

}  // namespace tavrel
