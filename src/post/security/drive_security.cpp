#include "post/security/drive_security.h"

#include "base/event.h"
#include "base/protocol.h"
#include "core/dynamic/security_drives.h"
#include "core/dynamic/shared_strings.h"
#include "core/hooks/hooks.h"
#include "core/variables/values.h"
#include "display/images/gif_animation.h"
#include "post/security/drive_table.h"
#include "resources/string_ids.h"
#include "uefi/simple_text_input.h"
#include "ui/graphics_session.h"
#include "ui/popups/popup_entry.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

constexpr VariableName StatusVariable{u"IDESecDev", "3DD0DE67-02D7-4129-914A-9F377CC34B0D"_guid};

constexpr int UnlockTries = 3;
constexpr size_t LongestDrivePassword = 32;

constinit Event gTriggerNotification;
void* gTriggerRegistration;
bool gDriveSecurityFrozen;

void Store(const DriveSecurityVariable& value) {
  SetVariable(StatusVariable, uefi::VariableAttribute::BootService, BytesOf(value));
}

DriveSecurityVariable WithCountOnly() { return {.Count = static_cast<uint16_t>(CountSecurityDrives())}; }

// What the drive does not tell reads as zero.
DriveSecurityVariable GetDriveSecurityStatus(const SecurityDriveRecord& record) {
  using Drive = DriveSecurityProtocol;
  DriveSecurityVariable value = WithCountOnly();
  auto* security = HandleProtocol<Drive>(record.Device);
  if (security == nullptr) return value;
  if (uint16_t status = 0; !IsError(security->GetStatus(security, &status))) {
    value.Supported = (status & Drive::Supported) != 0;
    value.Enabled = (status & Drive::Enabled) != 0;
    value.Locked = (status & Drive::Locked) != 0;
    value.Frozen = (status & Drive::Frozen) != 0;
  }
  if (uint32_t flags = 0; !IsError(security->GetPasswordFlags(security, &flags))) {
    value.HasUserPassword = (flags & Drive::HasUserPassword) != 0;
    value.HasMasterPassword = (flags & Drive::HasMasterPassword) != 0;
    value.OffersMasterPassword = value.Locked != 0 || record.MasterUnlocked || value.HasUserPassword == 0;
  }
  return value;
}

bool AskUntilUnlocked(size_t drive, StringId title) {
  for (int tries = UnlockTries; tries > 0; --tries) {
    const auto entry = PopupEntryString(title, LongestDrivePassword, EntryKind::Password);
    if (!entry) break;
    if (!IsError(UnlockDrive(drive, DriveRole::User, entry->Text()))) return true;
    // The drive took its time to refuse, and keys typed meanwhile are not meant for the box.
    if (tries > 1) std::ignore = RunOutcomeBox({Str::InvalidPassword, Str::PressEnterToRetry});
  }
  return false;
}

void PromptDriveUnlock(size_t drive) {
  const StringId label = GetSharedStringId(gHiiHandle, GetSecurityDrive(drive)->Label).ValueOr(Str::DriveLabel);
  // Keys arrive only below the priority of a notification.
  const TplScope lowered{Tpl::Application};
  CallHook(PostKeyPollHook);
  if (gST->ConIn != nullptr) gST->ConIn->Reset(gST->ConIn, false);
  StopLogoAnimations();
  const GraphicsSession screen;
  // It comes up during POST, when the drives have been looked at.
  std::ignore = RunOutcomeBox({label, Str::DriveIsLocked});
  if (!AskUntilUnlocked(drive, label)) std::ignore = RunOutcomeBox({label, Str::DriveStaysLocked});
}

void UnlockLockedDrives() {
  for (size_t drive = 0; !gDriveSecurityFrozen && GetSecurityDrive(drive) != nullptr; ++drive) {
    if (std::exchange(GetSecurityDrive(drive)->AwaitsPrompt, false)) PromptDriveUnlock(drive);
  }
}

// Null when no trigger is new.
Handle TakeTrigger() {
  Handle trigger = nullptr;
  size_t size = sizeof(Handle);
  const Status status =
      gBS->LocateHandle(uefi::SearchType::ByRegisterNotify, nullptr, gTriggerRegistration, &size, &trigger);
  return IsError(status) ? nullptr : trigger;
}

void DriveSecurityNotify(EventHandle, void*) {
  if (!GetVariable<DriveSecurityVariable>(StatusVariable)) Store({});
  while (Handle trigger = TakeTrigger()) {
    EnumerateSecurityDrives();
    UnlockLockedDrives();
    Store(WithCountOnly());
    gBS->InstallProtocolInterface(&trigger, &DriveSecurityDoneMarker, uefi::InterfaceType::Native, nullptr);
  }
}

}  // namespace

bool DriveSecurityStartup() {
  gTriggerNotification = Event::Create(uefi::EventType::NotifySignal, Tpl::Callback, DriveSecurityNotify).ValueOr({});
  if (gTriggerNotification && !IsError(gBS->RegisterProtocolNotify(&DriveSecurityTriggerProtocol,
                                                                   gTriggerNotification.Get(), &gTriggerRegistration)))
    gTriggerNotification.Signal();
  return false;
}

void FreezeSecurityDrives() {
  gDriveSecurityFrozen = true;
  WipeSecurityDrives();
  for (const Handle drive : LocateHandles(DriveSecurityProtocol::Id).ValueOr({})) {
    if (auto* security = HandleProtocol<DriveSecurityProtocol>(drive)) security->Freeze(security);
  }
}

void SelectSecurityDrive(size_t drive) {
  gCurrentSecurityDrive = drive;
  if (drive < CountSecurityDrives()) std::ignore = PublishDriveSecurityStatus();
}

Result<DriveSecurityVariable> PublishDriveSecurityStatus() {
  const SecurityDriveRecord* record = GetSecurityDrive(gCurrentSecurityDrive);
  if (record == nullptr) return Status::NotFound;
  const DriveSecurityVariable value = GetDriveSecurityStatus(*record);
  Store(value);
  SetControlValue(FixedVariable::DriveSecurity, 0, BytesOf(value));
  return value;
}

}  // namespace tavrel
