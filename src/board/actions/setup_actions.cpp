#include "board/actions/setup_actions.h"

#include "base/protocol.h"
#include "base/variable.h"
#include "board/diskolva/diskolva.h"
#include "board/fanquil/fanquil.h"
#include "core/hooks/hooks.h"
#include "post/security/passwords.h"
#include "protocols/board_setup_actions.h"
#include "protocols/board_variables.h"
#include "resources/string_ids.h"
#include "ui/popups/popup_entry.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

Result<Secret> AskForEncodedPassword() {
  const Secret typed = TRY(PopupEntryString(Str::EnterPassword, LongestPassword, EntryKind::Password));
  auto encoded = TRY(Secret::From(BytesOfAll(typed.Text()), sizeof(PasswordVariable::Field)));
  CallHook(EncodePasswordHook, encoded.Bytes());
  return encoded;
}

Status CheckVariablePassword(const char16_t* variableName) {
  PasswordVariable::Field stored{};
  const ScopeExit wipe{[&] { Wipe(stored); }};
  size_t size = sizeof(stored);
  if (IsError(gRT->GetVariable(variableName, &BoardVendorVariableGuid, nullptr, &size, stored.data())))
    return Status::Unsupported;

  const auto entry = AskForEncodedPassword();
  if (!entry) return Status::SecurityViolation;
  if (SameBytes(entry->Bytes(), stored)) return Status::Success;
  std::ignore = RunMessageBox({Str::Diskolva, Str::InvalidPassword});
  return Status::SecurityViolation;
}

constexpr BoardSetupActionProtocol Actions{
    .CheckVariablePassword = CheckVariablePassword,
    .DetectDiskolvaDrives = DetectDiskolvaDrives,
    .RunFanquilPage = RunFanquilPage,
};

}  // namespace

void InstallBoardSetupActionProtocol() {
  Handle handle = nullptr;
  if (LocateProtocol<BoardSetupActionProtocol>() == nullptr) InstallProtocol(handle, Actions);
  gBS->InstallProtocolInterface(&handle, &BoardSetupActionMarker, uefi::InterfaceType::Native, nullptr);
}

}  // namespace tavrel
