#include "refboard/drives/diskolva.h"

#include "base/format.h"
#include "base/protocol.h"
#include "base/scope.h"
#include "protocols/board_setup_actions.h"
#include "protocols/diskolva.h"
#include "protocols/password_variable.h"
#include "refboard/acpi/board_table.h"
#include "refboard/form_ids.h"
#include "refboard/forms/forms.h"
#include "refboard/forms/messages.h"
#include "refboard/log.h"

namespace tavrel::refboard {
namespace {

constexpr VariableName LentPassword{u"DiskolvaPassword", BoardVendorVariableGuid};
constexpr std::array<StringId, 2> DriveRows{ValueText::SwitchedDrive1, ValueText::SwitchedDrive2};

constinit DiskolvaDataProtocol gData{};

// A board could as well keep a password of its own. This one lends the administrator's, for the length of the check.
Status AskForPassword(const BoardSetupActionProtocol& actions) {
  auto passwords = GetVariable<PasswordVariable>({PasswordVariableName, PasswordVariableGuid}).ValueOr({});
  const ScopeExit forget{[&] {
    Wipe(MutableBytesOf(passwords));
    DeleteVariable(LentPassword);
  }};
  if (passwords.Administrator != PasswordVariable::Field{})
    TRY(SetVariable(LentPassword, uefi::VariableAttribute::BootService, passwords.Administrator));
  const Status status = actions.CheckVariablePassword(LentPassword.Name);
  Log("Diskolva's password: %r", status);
  return status == Status::Unsupported ? Status::Success : status;
}

Status RequestDetection() {
  return SetVariable(DiskolvaRequestName, uefi::VariableAttribute::Persistent, BytesOf(uint8_t{1}));
}

}  // namespace

Status StartDiskolva() {
  if (const auto stored = GetVariable<DiskolvaDrives>(DiskolvaDataName)) gData = {.Valid = 1, .Drives = *stored};
  TRY(InstallOnNewHandle(gData));

  DiskolvaAcpiRecord record;
  if (gData.Valid != 0 && GetVariable<DiskolvaSettings>(DiskolvaSettingsName).ValueOr({}).front() != 0) {
    record.DescribeSwitch();
    record.Active = gData.Valid;
    record.Drives = gData.Drives;
  }
  return PublishBoardTable(record);
}

Status ShowSwitchedDrives(const QuestionCall&) {
  for (size_t row = 0; row < DriveRows.size(); ++row) {
    const DiskolvaDrive& drive = gData.Drives[row];
    const StringView format = FieldText(drive.PortName).empty() ? u"---" : u"%a: %a";
    TRY(SetValueText(DriveRows[row], TRY(Format(format, FieldText(drive.PortName), FieldText(drive.Model)))));
  }
  return Status::Success;
}

Status DetectDrivesNow(const QuestionCall& call) {
  const auto* actions = TRY(RequireProtocol<BoardSetupActionProtocol>());
  TRY(AskForPassword(*actions));
  Status status = actions->DetectDiskolvaDrives(true);
  Log("drives detected: %r", status);
  // The user has been told of a restart. Whenever it comes, it brings another try.
  if (status == Status::Unsupported) status = RequestDetection();
  if (IsError(status)) ShowMessage(Message::Diskolva, Message::DetectionNotStored);
  return ShowSwitchedDrives(call);
}

Status DetectDrivesAtNextStart(const QuestionCall&) {
  TRY(AskForPassword(*TRY(RequireProtocol<BoardSetupActionProtocol>())));
  return ShowMessage(Message::Diskolva,
                     IsError(RequestDetection()) ? Message::DetectionNotStored : Message::DetectionRequested);
}

}  // namespace tavrel::refboard
