#include "ui/controls/password.h"

#include "core/dynamic/security_drives.h"
#include "core/forms/question.h"
#include "core/hii/strings.h"
#include "core/setup_run.h"
#include "core/variables/password_encoding.h"
#include "core/variables/question_value.h"
#include "resources/string_ids.h"
#include "ui/popups/popup_entry.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

bool IgnoresCase(VariableIndex variable) {
  return variable == FixedVariable::Passwords || variable == FixedVariable::DriveSecurity;
}

// What the drive answered comes after a command that the user waited for.
Status Refuse(StringId reason, Opened opened = Opened::ByKey) {
  std::ignore = RunMessageBox({Str::Error, reason}, MessageBoxType::Ok, opened);
  return Status::AccessDenied;
}

}  // namespace

Response PasswordControl::HandleAction(Action& action) {
  if (IsReadOnly() || !IsChosenBy(action) || (action.IsPointer() && action.Pointer.Position.X >= PromptArea().Right()))
    return Response::Ignored;
  if (IsDrivePassword(record_)) {
    EditOnDrive();
    // Also a dialog that was broken off may have unlocked the drive.
    std::ignore = PublishDriveSecurityStatus();
    RequestPageRedraw();
  } else {
    Edit();
  }
  return Response::Consumed;
}

Status PasswordControl::Edit() const {
  TRY(CheckCurrentPassword());
  const Secret password = TRY(AskNewPassword());
  return IsError(ReportEntry(password.Bytes())) ? Refuse(Str::PasswordNotSet) : Status::Success;
}

Status PasswordControl::EditOnDrive() const {
  const bool isUser = GetQuestionVarOffset(record_) == offsetof(DriveSecurityVariable, UserPassword);
  const DriveRole role = isUser ? DriveRole::User : DriveRole::Master;
  const DriveSecurityVariable drive = PublishDriveSecurityStatus().ValueOr({});
  if (drive.Enabled != 0 && (isUser || drive.HasMasterPassword != 0)) {
    const Secret current = TRY(Ask(Str::EnterCurrentPassword));
    if (IsError(UnlockDrive(gCurrentSecurityDrive, role, current.Text())))
      return Refuse(Str::InvalidPassword, Opened::AfterWait);
  }

  const Secret password = TRY(AskNewPassword());
  const Status status = SetDrivePassword(gCurrentSecurityDrive, role, password.Text());
  if (status == Status::NotFound) return ShowOutcomeBox({}, ProgramString(Str::DriveTakesNoPassword)).Error();
  return IsError(status) ? Refuse(Str::PasswordNotSet, Opened::AfterWait) : ReportValue(password.Bytes());
}

Result<Secret> PasswordControl::Ask(StringId title) const {
  const Secret typed = TRY(PopupEntryString(title, GetQuestionMaximum(record_.Question), EntryKind::Password));
  Secret entry = TRY(Secret::From(typed.Bytes(), GetQuestionValueWidth(record_.Question)));
  if (IgnoresCase(record_.Variable)) UpperCasePassword(entry.Bytes());
  return entry;
}

Status PasswordControl::CheckCurrentPassword() const {
  // A question without storage has none; its driver keeps the password.
  auto value = GetQuestionValue(record_);
  if (value.Error() == Status::OutOfResources) return value.Error();
  const Secret stored{std::move(value).ValueOr({})};
  if (stored.Text().empty()) return Status::Success;

  Secret entry = TRY(Ask(Str::EnterCurrentPassword));
  if (IsPasswordStoredEncoded(record_)) entry = TRY(EncodePasswordCopy(entry.Bytes()));
  return SameBytes(entry.Bytes(), stored.Bytes()) ? Status::Success : Refuse(Str::InvalidPassword);
}

Result<Secret> PasswordControl::AskNewPassword() const {
  Secret password = TRY(Ask(Str::CreateNewPassword));
  const size_t length = password.Text().size();
  if (length != 0 && length < GetQuestionMinimum(record_.Question)) return Refuse(Str::InvalidInputRange);
  const Secret again = TRY(Ask(Str::ConfirmNewPassword));
  if (again.Text() != password.Text()) return Refuse(Str::InvalidPassword);
  return password;
}

}  // namespace tavrel
