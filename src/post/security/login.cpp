#include "post/security/login.h"

#include "base/debug.h"
#include "base/halt.h"
#include "base/protocol.h"
#include "base/scope.h"
#include "core/browser/setup_calls.h"
#include "core/hii/strings.h"
#include "core/hooks/hooks.h"
#include "display/images/gif_animation.h"
#include "display/text_screen/text_screen.h"
#include "post/security/passwords.h"
#include "post/security/usb_key.h"
#include "protocols/extended_key_input.h"
#include "protocols/post_signals.h"
#include "protocols/setup_variable.h"
#include "resources/string_ids.h"
#include "uefi/simple_text_input.h"
#include "ui/application/hot_keys.h"
#include "ui/graphics_session.h"
#include "ui/popups/info_box.h"
#include "ui/popups/popup_entry.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

// For the forms' conditions: 1 after a user's login, 0 after the administrator's.
constexpr VariableName SystemAccessVariable{u"SystemAccess", "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid};

constexpr int LoginTries = 3;

void SetSystemAccess(AccessLevel level) {
  gSystemAccessLevel = level;
  SetVariable(SystemAccessVariable, uefi::VariableAttribute::BootService, BytesOf(level == AccessLevel::User));
}

// Deleting or cutting the settings must not open setup.
PasswordCheck StoredPasswordCheck() {
  const auto stored = GetVariableAlloc(SetupVariableName);
  if (stored.Error() == Status::OutOfResources) return PasswordCheck::EveryBoot;
  const auto setup = stored ? ReadAt<SetupVariable>(*stored) : stored.Error();
  return setup ? setup->PasswordCheck : PasswordCheck::SetupOnly;
}

bool SettingAsksForPassword() {
  const PasswordCheck check = StoredPasswordCheck();
  return check == PasswordCheck::EveryBoot || (check == PasswordCheck::SetupOnly && gEnterSetup);
}

// What an empty entry does where the user has no password.
enum class EmptyEntry : uint8_t { Refused, LogsInUser };

AccessLevel AskUntilRight(const SystemPasswords& passwords, EmptyEntry empty) {
  for (int tries = LoginTries; tries > 0; --tries) {
    const auto entry = PopupEntryString(Str::EnterPassword, LongestPassword, EntryKind::Password);
    if (!entry) break;
    if (const AccessLevel level = passwords.Match(entry->Text()); level != AccessLevel::None) return level;
    if (empty == EmptyEntry::LogsInUser && entry->Text().empty() && !passwords.HasUser()) return AccessLevel::User;
    if (tries > 1) std::ignore = RunMessageBox({Str::InvalidPassword, Str::PressEnterToRetry});
  }
  return AccessLevel::None;
}

void Admit(AccessLevel level) {
  ClearTextScreen(LightGrayOnBlack);
  FlushTextScreen();
  SetSystemAccess(level);
  SignalProtocolEvent(level == AccessLevel::User ? UserLoginSignal : AdminLoginSignal);
}

// Keys are still read, as setup reads them, so that those who listen for a reset key hear it.
[[noreturn]] void StopSystem() {
  size_t signalled = 0;
  if (auto* keyboard = HandleProtocol<ExtendedKeyInputProtocol>(gST->ConsoleInHandle)) {
    ExtendedKeyRecord ignored;
    while (!IsError(gBS->WaitForEvent(1, &keyboard->WaitForKey, &signalled))) {
      while (!IsError(keyboard->ReadKey(keyboard, &ignored))) {
      }
    }
  }
  uefi::SimpleTextInput* input = gST->ConIn;
  uefi::InputKey ignored;
  while (input != nullptr && !IsError(gBS->WaitForEvent(1, &input->WaitForKey, &signalled)))
    input->ReadKeyStroke(input, &ignored);
  Halt();
}

// The box takes no keys and stays on the screen of the prompt, so the stopped machine keeps saying why.
[[noreturn]] void TurnAway() {
  SignalProtocolEvent(PasswordInvalidSignal);
  ReportStatusCodeEx(uefi::StatusCodeType::MajorError, PostCode::InvalidPassword);
  std::ignore = ShowInfoBox(ProgramString(Str::InvalidPassword), ProgramString(Str::SystemStop), 0);
  SignalProtocolEvent(PasswordPromptDoneSignal);
  StopSystem();
}

// Returns only when somebody has logged in; otherwise the machine stops.
void PromptSystemPassword(const SystemPasswords& passwords, EmptyEntry empty = EmptyEntry::Refused) {
  SignalProtocolEvent(PasswordPromptStartSignal);
  ReportStatusCodeEx(uefi::StatusCodeType::Progress, PostCode::PasswordPrompt);
  CallHook(PostKeyPollHook);
  if (gST->ConIn != nullptr) gST->ConIn->Reset(gST->ConIn, false);
  SetTextGrid(FullTextGrid);
  StopLogoAnimations();
  const GraphicsSession screen;

  const AccessLevel level = AskUntilRight(passwords, empty);
  if (level == AccessLevel::None) TurnAway();
  // Where there is no administrator, somebody must still be able to change everything.
  Admit(passwords.HasAdministrator() ? level : AccessLevel::Administrator);
  SignalProtocolEvent(PasswordPromptDoneSignal);
}

}  // namespace

void CheckBootPassword(PasswordDemand demand) {
  const SystemPasswords passwords;
  if (gSystemAccessLevel != AccessLevel::None || !passwords.HasAny()) return;
  if (demand == PasswordDemand::BySetting && !SettingAsksForPassword()) return;
  if (!IsRegisteredUsbKeyPresent()) return PromptSystemPassword(passwords);
  SetSystemAccess(AccessLevel::Administrator);
}

void RequireSetupLogin() { CheckBootPassword(PasswordDemand::Always); }

void CheckPostPasswordDefault() {
  if (gSystemAccessLevel != AccessLevel::None) return;
  const SystemPasswords passwords;
  if (!passwords.HasAdministrator()) return SetSystemAccess(AccessLevel::Administrator);
  const TplScope lowered{Tpl::Application};
  PromptSystemPassword(passwords, EmptyEntry::LogsInUser);
}

void ApplyPasswordAccessOnEntry() {
  const SystemPasswords passwords;
  if (gSystemAccessLevel != AccessLevel::Administrator && passwords.HasAny()) DisableLoadDefaultsKey();
  // Another driver can show its forms before the check. That must not count as a login, whichever password is set.
  if (gSystemAccessLevel == AccessLevel::None && !passwords.HasAny()) SetSystemAccess(AccessLevel::Administrator);
}

}  // namespace tavrel
