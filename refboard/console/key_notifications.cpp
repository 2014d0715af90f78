// The setup driver asks for Ctrl+P with the bits of both Ctrl keys, and means either. The firmware's keyboard driver
// would want both held down, so each registration is passed on as one for every way to press the combination.
#include "base/event.h"
#include "base/protocol.h"
#include "refboard/console/console.h"
#include "uefi/simple_text_input_ex.h"

namespace tavrel::refboard {
namespace {

using namespace uefi::ShiftState;

struct ModifierPair {
  uint32_t Left;
  uint32_t Right;
};
constexpr std::array<ModifierPair, 4> Pairs{
    {{LeftShift, RightShift}, {LeftControl, RightControl}, {LeftAlt, RightAlt}, {LeftLogo, RightLogo}}};

// The firmware's registrations behind one of ours, which goes by the first of them.
using Registration = List<void*>;

uefi::SimpleTextInputEx gFirmwareKeyboard;
List<Registration> gRegistrations;

// A notification may unregister itself, while the firmware is still walking its list of them. So the firmware is told
// by an event, which waits until that walk has ended.
List<void*> gRetired;
Event gRetirement;

Status RegisterEachSide(uefi::SimpleTextInputEx* self, uefi::KeyData key, uefi::KeyNotify notify, Registration& made) {
  const auto* both =
      FindIf(Pairs, [&](ModifierPair pair) { return (key.Shift & pair.Left) && (key.Shift & pair.Right); });
  if (both == nullptr) {
    TRY(made.Append(nullptr));
    return gFirmwareKeyboard.RegisterKeyNotify(self, &key, notify, &made.back());
  }
  TRY(RegisterEachSide(self, {key.Key, key.Shift & ~both->Right, key.Toggle}, notify, made));
  return RegisterEachSide(self, {key.Key, key.Shift & ~both->Left, key.Toggle}, notify, made);
}

void UnregisterAll(uefi::SimpleTextInputEx* self, const Registration& registration) {
  for (void* part : registration) gFirmwareKeyboard.UnregisterKeyNotify(self, part);
}

void UnregisterRetired(EventHandle, void* keyboard) {
  UnregisterAll(static_cast<uefi::SimpleTextInputEx*>(keyboard), std::exchange(gRetired, {}));
}

Status Register(uefi::SimpleTextInputEx* self, const uefi::KeyData* key, uefi::KeyNotify notify, void** handle) {
  if (key == nullptr || handle == nullptr) return Status::InvalidParameter;
  TRY(gRegistrations.Reserve(gRegistrations.size() + 1));
  Registration made;
  if (const Status status = RegisterEachSide(self, *key, notify, made); IsError(status)) {
    UnregisterAll(self, made);
    return status;
  }
  *handle = made[0];
  return gRegistrations.Append(std::move(made));
}

Status Unregister(uefi::SimpleTextInputEx* self, void* handle) {
  const auto* found = FindIf(gRegistrations, [&](const Registration& known) { return known[0] == handle; });
  if (found == nullptr) return gFirmwareKeyboard.UnregisterKeyNotify(self, handle);
  TRY(gRetired.AppendAll(*found));
  gRegistrations.RemoveAt(found - gRegistrations.begin());
  gRetirement.Signal();
  return Status::Success;
}

}  // namespace

Status StartKeyNotifications() {
  auto* keyboard = TRY(RequireProtocol<uefi::SimpleTextInputEx>(gST->ConsoleInHandle));
  gRetirement = TRY(Event::Create(uefi::EventType::NotifySignal, Tpl::Callback, UnregisterRetired, keyboard));
  gFirmwareKeyboard = *keyboard;
  keyboard->RegisterKeyNotify = Register;
  keyboard->UnregisterKeyNotify = Unregister;
  return Status::Success;
}

}  // namespace tavrel::refboard
