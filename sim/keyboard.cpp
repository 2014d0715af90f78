/*
 * Feeds both console-in protocols from one queue, so a key that is read through either is gone for
 * the other. QueueKey puts each key in two lists: Queue, which the read calls empty, and
 * Unannounced, which AnnounceKeys hands to the registered listeners when the Announcement timer
 * fires. A listener therefore hears of a key without taking it from the readers. InstallKeyboard
 * has to run before the rest, as it makes the events and clears the state.
 */
#include "sim/keyboard.h"

#include <deque>
#include <list>

#include "base/protocol.h"
#include "sim/events.h"
#include "sim/execution.h"
#include "sim/violation.h"

namespace tavrel::sim {
namespace {

using uefi::KeyData;
using uefi::SimpleTextInput;
using uefi::SimpleTextInputEx;

struct Listener {
  KeyData Wanted;
  uefi::KeyNotify Notify;
};

struct Keyboard {
  std::deque<KeyData> Queue;
  std::deque<KeyData> Unannounced;
  // A list, because the address of an element is its registration handle and must not move when
  // others come or go.
  std::list<Listener> Listeners;
  EventHandle Announcement;
  uint8_t Toggle = uefi::ToggleState::Valid;
  SimpleTextInput Plain;
  SimpleTextInputEx Extended;
} gKeyboard;

bool LookForKey() {
  const bool found = !gKeyboard.Queue.empty();
  NoteKeyLook(found);
  return found;
}

// Runs when the wait event is checked or waited for, so QueueKey need not signal it, and it is
// signalled again for as long as keys are queued.
void SignalIfKeyWaits(EventHandle event, void*) {
  if (LookForKey()) gBS->SignalEvent(event);
}

template <typename Self>
Status Reset(Self*, bool) {
  gKeyboard.Queue.clear();
  return Status::Success;
}

Status ReadKeyStrokeEx(SimpleTextInputEx*, KeyData* key) {
  RequireTpl(Tpl::Notify, "ReadKeyStroke");
  if (key == nullptr) return Status::InvalidParameter;
  if (!LookForKey()) {
    *key = {{}, uefi::ShiftState::Valid, gKeyboard.Toggle};
    SpendPoll();
    return Status::NotReady;
  }
  *key = gKeyboard.Queue.front();
  gKeyboard.Queue.pop_front();
  return Status::Success;
}

Status ReadKeyStroke(SimpleTextInput*, uefi::InputKey* key) {
  KeyData data;
  TRY(ReadKeyStrokeEx(nullptr, &data));
  *key = data.Key;
  return Status::Success;
}

Status SetState(SimpleTextInputEx*, const uint8_t* toggleState) {
  if (toggleState == nullptr) return Status::InvalidParameter;
  if ((*toggleState & uefi::ToggleState::Valid) == 0) return Status::Unsupported;
  gKeyboard.Toggle = *toggleState;
  return Status::Success;
}

Status RegisterKeyNotify(SimpleTextInputEx*, const KeyData* key, uefi::KeyNotify notify, void** registration) {
  if (key == nullptr || notify == nullptr || registration == nullptr) return Status::InvalidParameter;
  *registration = &gKeyboard.Listeners.emplace_back(*key, notify);
  return Status::Success;
}

Status UnregisterKeyNotify(SimpleTextInputEx*, void* registration) {
  const size_t removed = gKeyboard.Listeners.remove_if([&](const Listener& it) { return &it == registration; });
  // A handle that is kept after its end can come back as somebody else's, who would then lose the key.
  if (removed == 0 && registration != nullptr) ReportViolation("A key notification was unregistered twice");
  return removed != 0 ? Status::Success : Status::InvalidParameter;
}

// A state of 0 matches any.
bool Matches(const KeyData& wanted, const KeyData& key) {
  // Apart from 0, a state is compared whole, not bit by bit. QueueKey adds ShiftState::Valid, so a
  // listener for LeftControl has to ask for Valid | LeftControl, and does not hear of the key when
  // LeftShift is held too.
  return wanted.Key == key.Key && (wanted.Shift == 0 || wanted.Shift == key.Shift) &&
         (wanted.Toggle == 0 || wanted.Toggle == key.Toggle);
}

void AnnounceKeys(EventHandle, void*) {
  // The exchange empties the list first, so a key that a callback queues waits for the next tick
  // and cannot upset this loop.
  for (KeyData& key : std::exchange(gKeyboard.Unannounced, {})) {
    // A copy, so that a callback may register or unregister; the change counts from the next key.
    for (const Listener& listener : std::list{gKeyboard.Listeners}) {
      if (Matches(listener.Wanted, key)) listener.Notify(&key);
    }
  }
}

EventHandle CreateKeyEvent() {
  EventHandle event = nullptr;
  gBS->CreateEvent(uefi::EventType::NotifyWait, Tpl::Notify, SignalIfKeyWaits, nullptr, &event);
  return event;
}

}  // namespace

void QueueKey(Key key) {
  const KeyData data{key.Stroke, key.Shift | uefi::ShiftState::Valid, gKeyboard.Toggle};
  gKeyboard.Queue.push_back(data);
  gKeyboard.Unannounced.push_back(data);
  // Listeners hear of it on the next tick, and so on the firmware's own stack.
  gBS->SetTimer(gKeyboard.Announcement, uefi::TimerType::Relative, 0);
}

void QueueText(std::u16string_view text) {
  for (const char16_t character : text) QueueKey(character);
}

void PressWhenIdle(std::initializer_list<Key> keys) {
  for (const Key key : keys) WhenIdle([key] { QueueKey(key); });
}

size_t QueuedKeyCount() { return gKeyboard.Queue.size(); }

void InstallKeyboard(uefi::SystemTable& table) {
  gKeyboard = {
      .Plain = {Reset, ReadKeyStroke, CreateKeyEvent()},
      .Extended = {Reset, ReadKeyStrokeEx, CreateKeyEvent(), SetState, RegisterKeyNotify, UnregisterKeyNotify}};
  // Made only after the assignment above, which would set Announcement back to null.
  gBS->CreateEvent(uefi::EventType::Timer | uefi::EventType::NotifySignal, Tpl::Callback, AnnounceKeys, nullptr,
                   &gKeyboard.Announcement);
  InstallProtocol(table.ConsoleInHandle, gKeyboard.Plain);
  InstallProtocol(table.ConsoleInHandle, gKeyboard.Extended);
  table.ConIn = &gKeyboard.Plain;
}

}  // namespace tavrel::sim
