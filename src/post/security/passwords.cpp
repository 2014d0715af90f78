#include "post/security/passwords.h"

#include "base/protocol.h"
#include "core/hooks/hooks.h"
#include "core/variables/password_encoding.h"
#include "core/variables/storage.h"
#include "platform/build_settings.h"
#include "protocols/board_status.h"
#include "protocols/setup_variable.h"

namespace tavrel {
namespace {

static_assert(PasswordMultiplier > 0xFF, "A first character that encodes to zero would read as no password.");

constexpr VariableName Current{PasswordVariableName, PasswordVariableGuid};
constexpr VariableName Backup{u"VelmoraTavrelSetupBackup", PasswordVariableGuid};

using Field = PasswordVariable::Field;

struct WipedPasswords : PasswordVariable {
  ~WipedPasswords() { Wipe(MutableBytesOf<PasswordVariable>(*this)); }
};

// One of another size counts as missing.
Status ReadStored(const VariableName& variable, PasswordVariable& passwords) {
  size_t size = sizeof(passwords);
  const Status status = gRT->GetVariable(variable.Name, &variable.Vendor, nullptr, &size, &passwords);
  if (!IsError(status) && size == sizeof(passwords)) return Status::Success;
  passwords = {};
  return IsError(status) && status != Status::BufferTooSmall ? status : Status::NotFound;
}

Status ReadPasswordVariable(PasswordVariable& passwords) {
  constexpr VariableIndex Index = FixedVariable::Passwords;
  if (Index >= gVariableCache.size() || gVariableCache[Index].size() != sizeof(passwords))
    return ReadStored(Current, passwords);
  CopyBytes(MutableBytesOf(passwords), gVariableCache[Index]);
  return Status::Success;
}

// The backup is made by the first boot of a request; later ones would only find the cleared passwords.
Status PutPasswordsAside() {
  WipedPasswords current{};
  WipedPasswords backup{};
  TRY(ReadStored(Current, current));
  if (const Status status = ReadStored(Backup, backup); status == Status::NotFound) {
    TRY(SetVariable(Backup, uefi::VariableAttribute::Persistent, BytesOf<PasswordVariable>(current)));
  } else {
    TRY(status);
  }
  return WriteSetupVariable(FixedVariable::Passwords, BytesOf(PasswordVariable{.QuietBoot = current.QuietBoot}));
}

Status RestorePasswordsFromBackup() {
  WipedPasswords current{};
  WipedPasswords backup{};
  TRY(ReadStored(Backup, backup));
  if (!IsError(ReadPasswordVariable(current))) backup.QuietBoot = current.QuietBoot;
  TRY(WriteSetupVariable(FixedVariable::Passwords, BytesOf<PasswordVariable>(backup)));
  return DeleteVariable(Backup);
}

}  // namespace

SystemPasswords::SystemPasswords() { ReadPasswordVariable(stored_); }

SystemPasswords::~SystemPasswords() { Wipe(MutableBytesOf(stored_)); }

bool SystemPasswords::HasUser() const { return stored_.User != Field{}; }

bool SystemPasswords::HasAdministrator() const { return stored_.Administrator != Field{}; }

// We store passwords encoded, but a tool that provisions a board may have stored them plain.
AccessLevel SystemPasswords::Match(StringView entry) const {
  if (entry.empty() || entry.size() > LongestPassword) return AccessLevel::None;
  Field plain{};
  CopyBytes(plain, BytesOfAll(entry));
  Field encoded = plain;
  const ScopeExit wipe{[&] {
    Wipe(plain);
    Wipe(encoded);
  }};
  UpperCasePassword(plain);
  CallHook(EncodePasswordHook, encoded);

  const auto matches = [&](const Field& field) { return field == plain || field == encoded; };
  if (HasAdministrator() && matches(stored_.Administrator)) return AccessLevel::Administrator;
  return HasUser() && matches(stored_.User) ? AccessLevel::User : AccessLevel::None;
}

void EncodePasswordDefault(MutableByteSpan password) {
  UpperCasePassword(password);
  uint16_t mask = 0;
  for (size_t offset = 0; const auto character = ReadAt<uint16_t>(password, offset); offset += sizeof(uint16_t)) {
    mask += PasswordMultiplier;
    WriteAt<uint16_t>(password, offset, *character ^ mask);
  }
}

bool ApplyBoardResetRequests() {
  auto* board = LocateProtocol<BoardStatusProtocol>();
  const BoardStatusBlock* block = nullptr;
  if (board == nullptr || IsError(board->GetStatusBlock(board, &block)) || block == nullptr) return false;
  if ((block->Flags & BoardStatusBlock::DeleteSettings) != 0) DeleteVariable(SetupVariableName);
  if ((block->Flags & BoardStatusBlock::ClearPasswords) != 0) {
    PutPasswordsAside();
  } else {
    RestorePasswordsFromBackup();
  }
  return false;
}

}  // namespace tavrel
