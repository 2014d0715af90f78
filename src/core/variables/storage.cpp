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

Status WriteSetupVariable(VariableIndex index, ByteSpan value) {
  const VariableRecord* variable = GetVariableRecord(index);
  if (variable == nullptr || value.empty()) return Status::InvalidParameter;
  if (!IsWrittenBack(index)) return Status::Success;
  TRY(CheckDeclaredSize(index, *variable, value.size()));
  TRY(IsBrowserHandledVariable(index) ? SetVariable(variable->Identity(), AttributesOf(*variable), value)
                                      : WriteVariableViaHii(*variable, value));
  NoteStoredValue(index, value);
  return Status::Success;
}

void NoteStoredValue(VariableIndex index, ByteSpan value) {
  ReloadWrittenEntry(index, value);
  // The value is stored whether or not the defaults can follow it.
  if (const Buffer* stored = ReadValueOf(index)) std::ignore = FollowStoredValue(index, *stored);
}

bool IsOrderList(VariableIndex index) {
  return index == FixedVariable::BootOrder || index == FixedVariable::DriverOrder ||
         index == FixedVariable::LegacyDevOrder;
}

Status SaveOrderList(VariableIndex index) {
  if (index == FixedVariable::BootOrder) TRY(SaveBootOrder(gVariableCache[index]));
  if (index == FixedVariable::DriverOrder) TRY(SaveDriverOrder(gVariableCache[index]));
  if (index == FixedVariable::LegacyDevOrder) TRY(SaveLegacyDevOrder(gVariableCache[index]));
  // As after any other write, the entry holds what storage now holds.
  RefreshCacheEntry(index);
  return Status::Success;
}

}  // namespace tavrel
