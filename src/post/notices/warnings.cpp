#include "post/notices/warnings.h"

#include "base/drive_identity.h"
#include "base/protocol.h"
#include "base/scope.h"
#include "core/post_state.h"
#include "post/notices/board_cells.h"
#include "post/notices/notice.h"
#include "post/screen/messages.h"
#include "protocols/case_open.h"
#include "resources/string_ids.h"
#include "uefi/disk_info.h"

namespace tavrel {
namespace {

constexpr StringView BlankLine = u" ";

// Without a keyboard nobody could answer, and POST goes on.
void WaitForAnswer() {
  if (gST->ConIn == nullptr) return;
  const TplScope lowered{Tpl::Application};
  for (size_t signalled = 0; !IsError(gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &signalled));) {
    const auto key = ReadNoticeKey();
    if (AsksForSetup(key)) gEnterSetup = true;
    if (AsksForSetup(key) || key == uefi::ScanCode::F1) return;
  }
}

void Warn(StringId text) {
  BeginNotice();
  DisplayPostMessage(BlankLine);
  DisplayPostMessage(ConsoleString(text));
  DisplayPostMessage(ConsoleString(Str::WarningKeyPrompt));
  WaitForAnswer();
}

bool Is32MiBDrive(Handle drive) {
  constexpr uint64_t Capacity = 32 << 20;
  const auto data = IdentifyAtaDrive(drive);
  return data && (data->Configuration & uefi::AtaIdentifyData::NotAta) == 0 && data->Capacity() == Capacity;
}

// A drive of this odd size is the sign to start without anybody at the keyboard.
bool Has32MiBDrive() { return std::ranges::any_of(LocateHandles(uefi::DiskInfo::Id).ValueOr({}), Is32MiBDrive); }

void WarnOfLostSettings() {
  const bool clockLost = ReadBoardCell(BoardCell::ClockNotSet) == ClockNotSetMark;
  if (!clockLost && ReadBoardCell(BoardCell::DefaultsLoaded) != DefaultsLoadedMark) return;
  Warn(clockLost ? Str::ClockNotSet : Str::DefaultsWereLoaded);
  ClearBoardCell(BoardCell::ClockNotSet);
  ClearBoardCell(BoardCell::DefaultsLoaded);
}

bool IsMacAddressValid() {
  uint16_t expected = 1;
  for (const BoardCell cell : MacAddressCells) expected += ReadBoardCell(cell);
  return expected == (ReadBoardCell(BoardCell::MacCheckHigh) << 8 | ReadBoardCell(BoardCell::MacCheckLow));
}

bool IsCaseAlarmSet(const VariableName& flag) {
  const auto setup = GetVariable<SetupVariable>(SetupVariableName);
  return setup && setup->CaseOpenWarning != Toggle::Disabled && GetVariable<uint8_t>(flag).ValueOr(0) != 0;
}

}  // namespace

void ShowPostErrorMessages() {
  if (LocateProtocol<BoardCellStoreProtocol>() == nullptr || Has32MiBDrive()) return;
  WarnOfLostSettings();
  if (!IsMacAddressValid()) Warn(Str::InvalidMacAddress);
  if (IsCaseAlarmSet(CaseOpenStoredName)) Warn(Str::CaseWasOpened);
  DisplayPostMessage(BlankLine);
}

void ShowCaseOpenWarning() {
  if (!IsCaseAlarmSet(CaseOpenStatusName)) return;
  BeginNotice();
  DisplayPostMessage(ConsoleString(Str::CaseIsOpen));
  WaitForAnswer();
}

}  // namespace tavrel
