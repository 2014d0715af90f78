#include "ui/input/key_map.h"

#include "base/string.h"
#include "uefi/simple_text_input.h"
#include "uefi/simple_text_input_ex.h"
#include "ui/input/keyboard.h"

namespace tavrel {
namespace {

using Code = ControlActionCode;
using uefi::ScanCode;

struct KeyAction {
  Code Meaning;
  char16_t Character = 0;
  ScanCode Scan = ScanCode::None;
  uint32_t ShiftState = 0;
};

constexpr KeyAction KeyActionTable[] = {
    {Code::Select, uefi::CharCarriageReturn},
    {Code::NextField, uefi::CharTab},
    {Code::PreviousField, uefi::CharTab, ScanCode::None, uefi::ShiftState::AnyShift},
    {Code::Backspace, uefi::CharBackspace},
    {Code::Decrease, u'-'},
    {Code::Increase, u'+'},
    {Code::Left, 0, ScanCode::Left},
    {Code::Right, 0, ScanCode::Right},
    {Code::Up, 0, ScanCode::Up},
    {Code::Down, 0, ScanCode::Down},
    {Code::Cancel, 0, ScanCode::Escape},
    {Code::PageUp, 0, ScanCode::PageUp},
    {Code::PageDown, 0, ScanCode::PageDown},
    {Code::KeyK, u'k'},
    {Code::KeyM, u'm'},
    {Code::Home, 0, ScanCode::Home},
    {Code::End, 0, ScanCode::End},
    {Code::Increase, u'='},
    {Code::Delete, 0, ScanCode::Delete},
};

enum class KeyPosition : uint32_t { CapsLock = 31, NumLock = 85, ScrollLock = 103 };

}  // namespace

ControlActionCode MapKeyToAction(const ExtendedKeyRecord& key) {
  const auto* row = FindIf(KeyActionTable, [&](const KeyAction& row) {
    return row.Character == key.Character && row.Scan == ScanCode{key.ScanCode} &&
           MatchKeyShiftState(key.ShiftState, row.ShiftState);
  });
  if (row != nullptr) return row->Meaning;
  if (IsLetter(key.Character)) return Code::Letter;
  return IsDigit(key.Character) ? Code::Digit : Code::None;
}

ControlActionCode MapPointerToAction(const PointerRecord& pointer) {
  switch (pointer.Button) {
    case PointerEvent::RightClick: return Code::Cancel;
    case PointerEvent::Click: return Code::Click;
    case PointerEvent::DoubleClick: return Code::Select;
    case PointerEvent::Drag: return Code::Drag;
    case PointerEvent::Release: return Code::Release;
    case PointerEvent::Hold: return pointer.Moved ? Code::PointerMoved : Code::Hold;
    case PointerEvent::RightHold: return pointer.Moved ? Code::PointerMoved : Code::RightHold;
    default: return pointer.Moved ? Code::PointerMoved : Code::None;
  }
}

bool IsSilentKey(const ExtendedKeyRecord& key) {
  const KeyPosition position{key.Position};
  return position == KeyPosition::CapsLock || position == KeyPosition::NumLock || position == KeyPosition::ScrollLock ||
         (key.ScanCode == 0 && key.Character == 0);
}

}  // namespace tavrel
