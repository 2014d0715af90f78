#include "base/protocol.h"
#include "protocols/extended_key_input.h"
#include "refboard/console/console.h"
#include "refboard/log.h"
#include "uefi/simple_text_input_ex.h"

namespace tavrel::refboard {
namespace {

uefi::SimpleTextInputEx* gKeyboard;
size_t gUnloggedKeys;

// Only once the queue is empty: setup drops the keys behind the first, so one that is sent on the strength of this
// line must not come earlier. It never says which key, as that may be part of a password.
void LogKeysRead() {
  for (; gUnloggedKeys > 0; --gUnloggedKeys) Log("key read");
}

Status Reset(ExtendedKeyInputProtocol*, bool extendedVerification) {
  return gKeyboard->Reset(gKeyboard, extendedVerification);
}

// The standard protocol does not tell where a key lies, so of those fields only Delete's scan code is filled.
Status ReadKey(ExtendedKeyInputProtocol*, ExtendedKeyRecord* record) {
  uefi::KeyData key{};
  if (const Status status = gKeyboard->ReadKeyStrokeEx(gKeyboard, &key); IsError(status)) {
    LogKeysRead();
    return status;
  }
  if (key.Key.Char >= u' ') key.Shift &= ~(uefi::ShiftState::LeftShift | uefi::ShiftState::RightShift);
  *record = {.ScanCode = std::to_underlying(key.Key.Scan),
             .Character = key.Key.Char,
             .ShiftState = key.Shift,
             .ToggleState = key.Toggle,
             .Set1ScanCode = key.Key.Scan == uefi::ScanCode::Delete ? Set1Delete : uint8_t{0}};
  ++gUnloggedKeys;
  return Status::Success;
}

ExtendedKeyInputProtocol gKeyInput{Reset, ReadKey};

}  // namespace

Status StartKeyInput() {
  gKeyboard = TRY(RequireProtocol<uefi::SimpleTextInputEx>(gST->ConsoleInHandle));
  gKeyInput.WaitForKey = gKeyboard->WaitForKeyEx;
  return InstallProtocol(gST->ConsoleInHandle, gKeyInput);
}

}  // namespace tavrel::refboard
