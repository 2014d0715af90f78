#include "ui/input/keyboard.h"

#include "base/protocol.h"
#include "uefi/simple_text_input_ex.h"

namespace tavrel {
namespace {

Result<ExtendedKeyRecord> ReadKey(ExtendedKeyInputProtocol& keyboard) {
  ExtendedKeyRecord key{};
  TRY(keyboard.ReadKey(&keyboard, &key));
  if (key.IsPartial()) return Status::NotReady;
  return key;
}

}  // namespace

Result<ExtendedKeyRecord> ReadFirstKey(ExtendedKeyInputProtocol& keyboard) {
  const auto first = TRY(ReadKey(keyboard));
  while (ReadKey(keyboard)) {
  }
  return first;
}

void DropWaitingKeys(ExtendedKeyInputProtocol& keyboard) {
  ExtendedKeyRecord key{};
  while (!IsError(keyboard.ReadKey(&keyboard, &key))) {
  }
}

void DropWaitingConsoleKeys() {
  if (auto* keyboard = HandleProtocol<ExtendedKeyInputProtocol>(gST->ConsoleInHandle)) DropWaitingKeys(*keyboard);
}

bool MatchKeyShiftState(uint32_t shiftState, uint32_t pattern) {
  using namespace uefi::ShiftState;
  uint32_t ignored = Valid;
  for (const uint32_t pair : std::array{AnyShift, AnyControl, AnyAlt, AnyLogo}) {
    if ((pattern & pair) != pair) continue;
    if ((shiftState & pair) == 0) return false;
    ignored |= pair;
  }
  return (shiftState & ~ignored) == (pattern & ~ignored);
}

}  // namespace tavrel
