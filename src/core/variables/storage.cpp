#include "core/variables/storage.h"

#include "core/forms/defaults.h"
#include "core/variables/cache.h"
#include "core/variables/config_routing.h"
#include "core/variables/order_lists.h"

namespace tavrel {
namespace {

uint32_t AttributesOf(const VariableRecord& variable) {
  return variable.Attributes != 0 ? variable.Attributes : uefi::VariableAttribute::Persistent;
}

Result<Buffer> ReadCacheOnly(VariableIndex index) {
  auto cached = CopyCacheEntry(index);
  const size_t size = gVariableList[index].Size;
  return cached.Error() == Status::NotFound && size != 0 ? Buffer::WithSize(size) : std::move(cached);
}

// The record learns the variable's attributes, which a later write must repeat.
Result<Buffer> ReadUefiVariable(VariableRecord& variable) {
  uint32_t attributes = 0;
  auto value = TRY(GetVariableAlloc(variable.Identity(), &attributes));
  variable.Attributes = attributes;
  return value;
}

// A form set declares how large each of its stores is. Its questions must not make a variable larger than that: one
// past the end would give the driver bytes that it never had, or grow a variable over the room of others. A variable
// that is stored larger already may keep its size.
Status CheckDeclaredSize(VariableIndex index, const VariableRecord& variable, size_t size) {
  if (index < FixedVariable::Count || variable.Hii == nullptr || size <= variable.Size) return Status::Success;
  const bool ownVariable = IsBrowserHandledVariable(index);
  if (ownVariable && size <= GetVariableAlloc(variable.Identity()).ValueOr({}).size()) return Status::Success;
  return Status::BadBufferSize;
}

// By variable index, a 1 for each byte of the last writes that was an edit and was not kept.
VariableCache gNotKept;

void MarkNotKept(VariableIndex index, size_t offset) {
  if (index >= gNotKept.size() && IsError(gNotKept.Resize(index + 1))) return;
  Buffer& marks = gNotKept[index];
  if (offset >= marks.size() && IsError(marks.Resize(offset + 1))) return;
  marks[offset] = 1;
}

// A byte that was written as it was read is no edit, whatever storage makes of it. Of an entry of which nothing was
// read, every byte is one.
bool IsEdit(const Buffer* read, ByteSpan written, size_t offset) {
  return read == nullptr || offset >= read->size() || (*read)[offset] != written[offset];
}

// Reads back what a write has left. Storage is the truth: a store may take a write and keep its old value, keep part
// of it and answer an error, or answer an error and keep it all.
StoreResult SettleWrite(VariableIndex index, ByteSpan written, Status status) {
  if (gVariableCache.empty()) std::ignore = LoadVariableCache();
  auto stored = index < gVariableCache.size() ? ReadSetupVariable(index) : Result<Buffer>{Status::NotFound};
  if (!stored) {
    if (IsError(status)) return {status};
    // A driver that cannot give back what it has just stored is taken at its word, or the next save would compare
    // with a value that storage no longer holds.
    RememberReadValue(index, written);
    if (const Buffer* read = ReadValueOf(index)) std::ignore = FollowStoredValue(index, *read);
    return {Status::Success, true};
  }
  ConvertToCachedForm(index, *stored);
  const Buffer* read = ReadValueOf(index);
  const auto kept = [&](size_t offset) { return offset < stored->size() && (*stored)[offset] == written[offset]; };
  bool keptSome = false;
  for (size_t offset = 0; offset < written.size(); ++offset) keptSome |= IsEdit(read, written, offset) && kept(offset);
  // A store that answers an error and holds nothing that was written has refused it, and kept nothing its own way;
  // nor do our own variables keep anything their own way.
  const bool driversOwn = !(IsError(status) && !keptSome) && !IsBrowserHandledVariable(index);
  bool lostSome = false;
  for (size_t offset = 0; offset < written.size(); ++offset) {
    if (!IsEdit(read, written, offset) || kept(offset)) continue;
    // A byte that only loading defaults set is the driver's own value, which the entry takes.
    if (driversOwn && offset < stored->size() && IsLeftByDefaults(index, offset, written[offset])) {
      if (offset < gVariableCache[index].size()) gVariableCache[index][offset] = (*stored)[offset];
      continue;
    }
    MarkNotKept(index, offset);
    lostSome = true;
  }
  RememberReadValue(index, *stored);
  std::ignore = FollowStoredValue(index, *stored);
  // After a failure the entry keeps the edits, of which those that storage did not keep still differ from what was
  // read, and so are stored again by the next save. Otherwise it shows what storage holds.
  if (!IsError(status)) gVariableCache[index] = std::move(*stored);
  ForgetDefaultsLeftWhereRead(index);
  if (!lostSome) return {Status::Success, true};
  return {IsError(status) ? status : Status::Aborted, keptSome};
}

}  // namespace

bool IsBrowserHandledVariable(VariableIndex index) {
  const VariableRecord* variable = GetVariableRecord(index);
  return (index >= 1 && index <= 15) || (index >= 22 && index <= 25) ||
         (variable != nullptr && variable->Flags.Has(VariableFlag::EfiStore));
}

bool IsWrittenBack(VariableIndex index) {
  const VariableRecord* variable = GetVariableRecord(index);
  return variable != nullptr && !variable->Flags.Has({VariableFlag::NeverWritten, VariableFlag::CacheOnly});
}

Result<Buffer> ReadSetupVariable(VariableIndex index) {
  VariableRecord* variable = GetVariableRecord(index);
  if (variable == nullptr) return Status::InvalidParameter;
  if (variable->Flags.Has(VariableFlag::CacheOnly)) return ReadCacheOnly(index);
  if (IsBrowserHandledVariable(index)) return ReadUefiVariable(*variable);
  return ReadVariableViaHii(*variable, 0, variable->Size);
}

Result<Buffer> ReadSetupVariableIfPresent(VariableIndex index) {
  auto value = ReadSetupVariable(index);
  if (value.Error() == Status::OutOfResources) return Status::OutOfResources;
  return std::move(value).ValueOr({});
}

StoreResult StoreSetupVariable(VariableIndex index, ByteSpan value) {
  const VariableRecord* variable = GetVariableRecord(index);
  if (variable == nullptr || value.empty()) return {Status::InvalidParameter};
  if (!IsWrittenBack(index)) return {Status::Success, true};
  if (const Status status = CheckDeclaredSize(index, *variable, value.size()); IsError(status)) return {status};
  // The value may be the entry that reading back replaces.
  auto written = Buffer::CopyOf(value);
  if (!written) return {written.Error()};
  const Status status = IsBrowserHandledVariable(index)
                            ? SetVariable(variable->Identity(), AttributesOf(*variable), value)
                            : WriteVariableViaHii(*variable, value);
  return SettleWrite(index, *written, status);
}

Status WriteSetupVariable(VariableIndex index, ByteSpan value) { return StoreSetupVariable(index, value).Error; }

bool WasNotKept(VariableIndex index, size_t offset, size_t width) {
  if (index >= gNotKept.size()) return false;
  const ByteSpan marks = gNotKept[index];
  return offset < marks.size() && std::ranges::count(marks.subspan(offset, std::min(width, marks.size() - offset)), 1);
}

void ForgetNotKept() { gNotKept.Clear(); }

bool IsOrderList(VariableIndex index) {
  return index == FixedVariable::BootOrder || index == FixedVariable::DriverOrder ||
         index == FixedVariable::LegacyDevOrder;
}

StoreResult SaveOrderList(VariableIndex index) {
  Status status = Status::Success;
  if (index == FixedVariable::BootOrder) status = SaveBootOrder(gVariableCache[index]);
  if (index == FixedVariable::DriverOrder) status = SaveDriverOrder(gVariableCache[index]);
  if (index == FixedVariable::LegacyDevOrder) status = SaveLegacyDevOrder(gVariableCache[index]);
  // An order is several variables, of which some may have been written before one failed; it stays as the user
  // left it, to be stored whole again.
  if (IsError(status)) return {status, true};
  // The entry is in the cached form, which the stored order reads back as.
  auto written = CopyCacheEntry(index);
  if (!written) return {written.Error(), true};
  return SettleWrite(index, *written, status);
}

}  // namespace tavrel
