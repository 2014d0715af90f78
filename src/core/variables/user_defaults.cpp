#include "core/variables/user_defaults.h"

#include "core/hooks/hooks.h"
#include "core/setup_data/section.h"
#include "core/setup_run.h"
#include "core/variables/storage.h"
#include "protocols/password_variable.h"

namespace tavrel {
namespace {

constexpr size_t SizeLimit = size_t{UINT16_MAX} + 1;

// The store itself, and what follows from the devices that are plugged in.
bool IsLeftOut(VariableIndex index) {
  using namespace FixedVariable;
  constexpr VariableIndex LeftOut[] = {UserDefaults,   DynamicEntries,  BootOrder,
                                       LegacyDevOrder, BootOptionCount, BootNowCount};
  return std::ranges::count(LeftOut, index) != 0;
}

size_t CachedVariableCount() { return std::min(gVariableList.size(), gVariableCache.size()); }

UserDefaultHeader HeaderOf(VariableIndex index) {
  const VariableRecord& variable = gVariableList[index];
  UserDefaultHeader header{index, static_cast<uint16_t>(gVariableCache[index].size()), variable.Vendor};
  CopyBytes(header.Name, BytesOfAll(FieldText(variable.Name)));
  return header;
}

// Of the variables that other drivers' forms have added, the size of the largest that is smaller than `limit`.
std::optional<size_t> LargestAddedVariable(size_t limit) {
  std::optional<size_t> largest;
  for (size_t index = gSetupData.Variables.size(); index < CachedVariableCount(); ++index) {
    if (const size_t size = gVariableCache[index].size(); size < limit) largest = std::max(largest.value_or(0), size);
  }
  return largest;
}

// Without the added variables of that size or more.
Result<Buffer> BuildUserDefaults(size_t addedLimit) {
  uint32_t count = 0;
  auto store = TRY(Buffer::WithSize(sizeof(count)));
  for (VariableIndex index = 0; index < CachedVariableCount(); ++index) {
    const size_t limit = index < gSetupData.Variables.size() ? SizeLimit : addedLimit;
    if (IsLeftOut(index) || gVariableCache[index].size() >= limit) continue;
    TRY(store.AppendAll(BytesOf(HeaderOf(index))));
    TRY(store.AppendAll(gVariableCache[index]));
    ++count;
  }
  TRY(WriteAt(store, 0, count));
  return store;
}

bool IsNamedBy(const VariableRecord& variable, const UserDefaultHeader& header) {
  const auto name = ReadPadded<decltype(variable.Name)>(header.Name);
  return variable.Vendor == header.Vendor && FieldText(variable.Name) == FieldText(name);
}

// Other drivers' variables get their indexes anew at each start.
std::optional<VariableIndex> FindTarget(const UserDefaultHeader& header) {
  const VariableIndex saved = header.Index;
  if (saved < CachedVariableCount() && gVariableCache[saved].size() == header.Size &&
      IsNamedBy(gVariableList[saved], header))
    return saved;
  for (VariableIndex index = 0; index < CachedVariableCount(); ++index) {
    if (gVariableList[index].Size == header.Size && IsNamedBy(gVariableList[index], header)) return index;
  }
  return std::nullopt;
}

// As with any defaults, the passwords and the drives' states stay as they are now.
Status RestoreRecord(const UserDefaultRecord& record) {
  const auto index = FindTarget(record.Header);
  if (!index || IsLeftOut(*index) || *index == FixedVariable::DriveSecurity) return Status::Success;
  // What is never stored is no setting but a state, such as the length of a list, and the saved one is out of date.
  if (gVariableList[*index].Flags.Has(VariableFlag::NeverWritten)) return Status::Success;
  const size_t kept = *index == FixedVariable::Passwords ? offsetof(PasswordVariable, QuietBoot) : 0;
  if (record.Value.size() <= kept) return Status::Success;
  return RestoreWorkingBytes(*index, kept, record.Value.subspan(kept));
}

}  // namespace

Result<List<UserDefaultRecord>> ParseUserDefaults(ByteSpan store) {
  ByteReader in{store};
  List<UserDefaultRecord> records;
  for (uint32_t count = TRY(in.U32()); count > 0; --count) {
    const auto header = TRY(in.Read<UserDefaultHeader>());
    TRY(records.Append({header, TRY(in.Bytes(header.Size))}));
  }
  return records;
}

// The firmware refuses a variable that is too large as an invalid parameter.
Result<SavedDefaults> SaveUserDefaults() {
  for (size_t limit = SizeLimit;;) {
    const Status status = WriteSetupVariable(FixedVariable::UserDefaults, TRY(BuildUserDefaults(limit)));
    if (!IsError(status)) return limit == SizeLimit ? SavedDefaults::All : SavedDefaults::WithoutLargest;
    const auto largest = LargestAddedVariable(limit);
    if (status != Status::InvalidParameter || !largest) return status;
    limit = *largest;
  }
}

Status RestoreUserDefaults() {
  const Buffer store = TRY(CopyCacheEntry(FixedVariable::UserDefaults));
  FirstError error;
  for (const UserDefaultRecord& record : TRY(ParseUserDefaults(store))) error.Note(RestoreRecord(record));
  CallHook(UserDefaultsRestoredHook);
  gResetRequired = true;
  return error.Get();
}

}  // namespace tavrel
