#include "base/protocol.h"
#include "base/scope.h"
#include "core/dynamic/security_drives.h"
#include "post/security/drive_table.h"

namespace tavrel {
namespace {

class PasswordForDrive : Pinned {
 public:
  explicit PasswordForDrive(StringView text) {
    std::ranges::transform(text.substr(0, bytes_.size()), bytes_.begin(),
                           [](char16_t character) { return static_cast<uint8_t>(ToUpper(character)); });
  }
  ~PasswordForDrive() { Wipe(bytes_); }

  ByteSpan Bytes() const { return bytes_; }

 private:
  DrivePassword bytes_{};
};

}  // namespace

Status UnlockDrive(size_t drive, DriveRole role, StringView password) {
  SecurityDriveRecord* record = GetSecurityDrive(drive);
  auto* security = record != nullptr ? HandleProtocol<DriveSecurityProtocol>(record->Device) : nullptr;
  const PasswordForDrive typed{password};
  if (security == nullptr || IsError(security->Unlock(security, role, typed.Bytes().data())))
    return Status::AccessDenied;
  CopyBytes(record->Password.Bytes(), typed.Bytes());
  if (role == DriveRole::Master) {
    // Whoever needs the master's password has lost the user's, and would be locked out again at the next start.
    record->MasterUnlocked = true;
    security->DisablePassword(security, role, typed.Bytes().data());
  }
  return Status::Success;
}

Status SetDrivePassword(size_t drive, DriveRole role, StringView password) {
  const SecurityDriveRecord* record = GetSecurityDrive(drive);
  auto* security = record != nullptr ? HandleProtocol<DriveSecurityProtocol>(record->Device) : nullptr;
  if (security == nullptr) return Status::NotFound;
  uint16_t status = 0;
  if (IsError(security->GetStatus(security, &status)) || (status & DriveSecurityProtocol::Locked) != 0)
    return Status::AccessDenied;
  const Status answer = password.empty()
                            ? security->DisablePassword(security, role, record->Password.Bytes().data())
                            : security->SetPassword(security, role, PasswordForDrive{password}.Bytes().data(), 0);
  return IsError(answer) ? Status::AccessDenied : Status::Success;
}

}  // namespace tavrel
