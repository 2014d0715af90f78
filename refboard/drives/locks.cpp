#include "base/drive_identity.h"
#include "base/format.h"
#include "base/protocol.h"
#include "base/variable.h"
#include "protocols/drive_security.h"
#include "refboard/drives/drives.h"
#include "refboard/log.h"
#include "refboard/scenario.h"
#include "uefi/disk_info.h"

namespace tavrel::refboard {
namespace {

constexpr Guid LockMemoryGuid = "9C5E27B1-4D08-4F6A-A3E2-71B0D84C15F9"_guid;

// A real drive keeps its passwords itself. Ours have only a variable, so that holds a digest of each; 0 for none.
struct LockMemory {
  uint64_t User;
  uint64_t Master;

  uint64_t& Of(DriveRole role) { return role == DriveRole::User ? User : Master; }
};

// FNV-1a: enough for a model, and no protection.
uint64_t Digest(const uint8_t* password) {
  uint64_t digest = 0xCBF29CE484222325;
  for (const uint8_t byte : ByteSpan{password, sizeof(DrivePassword)}) digest = (digest ^ byte) * 0x100000001B3;
  return digest;
}

uint64_t DigestOfScenario(AsciiView key) {
  const AsciiView text = ScenarioText(key);
  DrivePassword password{};
  std::ranges::transform(text.substr(0, password.size()), password.begin(), ToUpper<char>);
  return text.empty() ? 0 : Digest(password.data());
}

struct DriveLock : DriveSecurityProtocol {
  Handle Device;
  AsciiString SerialNumber;
  String Model;
  DriveName Name;
  LockableDrive Record;
  String MemoryName;
  LockMemory Memory;
  bool IsLocked;
  bool IsFrozen;

  VariableName MemoryVariable() const { return {MemoryName.CString(), LockMemoryGuid}; }
  bool Accepts(DriveRole role, const uint8_t* password) { return !IsFrozen && Memory.Of(role) == Digest(password); }

  Status Remember(const LockMemory& memory) {
    if (IsLocked || IsFrozen) return Status::AccessDenied;
    if (ScenarioFlag("drives.refuse_changes")) return Status::DeviceError;
    TRY(SetVariable(MemoryVariable(), uefi::VariableAttribute::NonVolatile | uefi::VariableAttribute::BootService,
                    BytesOf(memory)));
    Memory = memory;
    return Status::Success;
  }

  Status Logged(AsciiView command, DriveRole role, Status status) const {
    Log("drive %a: %a as %a: %r", SerialNumber, command, role == DriveRole::User ? "user" : "master", status);
    return status;
  }
};

constinit List<Owned<DriveLock>> gLocks;

DriveLock& LockOf(DriveSecurityProtocol* self) { return *static_cast<DriveLock*>(self); }

Status GetStatus(DriveSecurityProtocol* self, uint16_t* status) {
  const DriveLock& lock = LockOf(self);
  *status = DriveLock::Supported | (lock.Memory.User != 0 ? DriveLock::Enabled : 0) |
            (lock.IsLocked ? DriveLock::Locked : 0) | (lock.IsFrozen ? DriveLock::Frozen : 0);
  return Status::Success;
}

Status GetPasswordFlags(DriveSecurityProtocol* self, uint32_t* flags) {
  const LockMemory& memory = LockOf(self).Memory;
  *flags =
      (memory.User != 0 ? DriveLock::HasUserPassword : 0) | (memory.Master != 0 ? DriveLock::HasMasterPassword : 0);
  return Status::Success;
}

Status SetPassword(DriveSecurityProtocol* self, DriveRole role, const uint8_t* password, uint16_t) {
  DriveLock& lock = LockOf(self);
  LockMemory memory = lock.Memory;
  memory.Of(role) = Digest(password);
  return lock.Logged("set", role, lock.Remember(memory));
}

Status Unlock(DriveSecurityProtocol* self, DriveRole role, const uint8_t* password) {
  DriveLock& lock = LockOf(self);
  if (!lock.Accepts(role, password)) return lock.Logged("unlock", role, Status::AccessDenied);
  if (std::exchange(lock.IsLocked, false)) gBS->ConnectController(lock.Device, nullptr, nullptr, true);
  return lock.Logged("unlock", role, Status::Success);
}

// As in ATA, either password removes the user's, and the master's stays.
Status DisablePassword(DriveSecurityProtocol* self, DriveRole role, const uint8_t* password) {
  DriveLock& lock = LockOf(self);
  return lock.Logged(
      "disable", role,
      lock.Accepts(role, password) ? lock.Remember({.Master = lock.Memory.Master}) : Status::AccessDenied);
}

Status Freeze(DriveSecurityProtocol* self) {
  DriveLock& lock = LockOf(self);
  if (lock.IsLocked) return Status::AccessDenied;
  if (!std::exchange(lock.IsFrozen, true)) Log("drive %a: frozen", lock.SerialNumber);
  return Status::Success;
}

constexpr DriveSecurityProtocol Commands{.GetStatus = GetStatus,
                                         .SetPassword = SetPassword,
                                         .Unlock = Unlock,
                                         .DisablePassword = DisablePassword,
                                         .Freeze = Freeze,
                                         .GetPasswordFlags = GetPasswordFlags,
                                         .IsPortNumbered = 1};

Status FitLock(Handle device, const uefi::AtaIdentifyData& identity) {
  TRY(gLocks.Append(TRY(Make<DriveLock>())));
  DriveLock& lock = *gLocks.back();
  static_cast<DriveSecurityProtocol&>(lock) = Commands;
  lock.Device = device;
  lock.SerialNumber = TRY(AtaText(identity.SerialNumber));
  lock.Model = TRY(Widen(TRY(AtaText(identity.Model))));
  lock.Name.Model = lock.Model.CString();
  lock.Record.NameOnPort = &lock.Name;
  lock.Drive = &lock.Record;
  lock.MemoryName = TRY(Format(u"DriveLock%a", lock.SerialNumber));
  lock.Memory = GetVariable<LockMemory>(lock.MemoryVariable())
                    .ValueOr({DigestOfScenario("drives.user_password"), DigestOfScenario("drives.master_password")});
  lock.IsLocked = lock.Memory.User != 0;
  // Nothing on a locked drive can be read, so its partitions go.
  if (lock.IsLocked) gBS->DisconnectController(device, nullptr, nullptr);
  return InstallProtocol<DriveSecurityProtocol>(device, lock);
}

}  // namespace

Status StartDriveLocks() {
  if (!ScenarioFlag("drives.lockable", true)) return Status::Success;
  for (const Handle device : LocateHandles(uefi::DiskInfo::Id).ValueOr({})) {
    const auto identity = IdentifyAtaDrive(device);
    if (identity && (identity->Configuration & uefi::AtaIdentifyData::NotAta) == 0) TRY(FitLock(device, *identity));
  }
  return Status::Success;
}

Status AnnounceLockableDrives() {
  Log("the drives are ready");
  return InstallMarker(DriveSecurityTriggerProtocol).Error();
}

}  // namespace tavrel::refboard
