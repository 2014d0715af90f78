#include "core/variables/values.h"

#include "core/hii/languages.h"
#include "core/hooks/hooks.h"
#include "core/setup_run.h"
#include "core/variables/order_lists.h"
#include "core/variables/storage.h"

namespace tavrel {
namespace {

// The other fixed variables are bookkeeping that setup writes by itself.
bool CountsAsChange(VariableIndex index) {
  using namespace FixedVariable;
  constexpr VariableIndex BoardSettings[] = {16, 21};
  constexpr VariableIndex UserSettings[] = {Setup,      FixedVariable::Language, Timeout,   UserDefaults,
                                            Passwords,  DriveSecurity,           BootOrder, LegacyDevOrder,
                                            DriverOrder};
  return index >= Count || std::ranges::count(UserSettings, index) != 0 ||
         std::ranges::count(BoardSettings, index) != 0;
}

Status Noted(VariableIndex index, Status written) {
  if (CountsAsChange(index)) {
    CallHook(ValueChangedHook);
    gCacheChanged = true;
  }
  return written;
}

// The stored language as a position in the table. One that is not in the table leaves the value as it is.
void ReadLanguagePosition(MutableByteSpan value) {
  const auto stored = ReadSetupVariable(FixedVariable::Language);
  const Language* language =
      FindIf(gLanguageTable, [&](const Language& entry) { return !stored || entry.Code == AsciiFromBytes(*stored); });
  if (language == nullptr) return;
  std::ranges::fill(value, 0);
  CopyBytes(value, BytesOf(static_cast<uint16_t>(language - gLanguageTable.begin())));
}

Status ReadVariableValue(VariableCache& cache, VariableIndex index, size_t offset, MutableByteSpan value) {
  TRY(ReadCacheEntry(cache, index, offset, value));
  if (index == FixedVariable::Language) ReadLanguagePosition(value);
  return Status::Success;
}

Status SetLanguage(size_t position) {
  if (position >= gLanguageTable.size()) return Status::InvalidParameter;
  TRY(WriteSetupVariable(FixedVariable::Language, gLanguageTable[position].Code.BytesWithTerminator()));
  RequestPageRedraw();
  return Status::Success;
}

Status SetOrderPosition(VariableIndex index, size_t offset, uint16_t number) {
  const auto reorder = index == FixedVariable::BootOrder ? SetBootOrderPosition : SetDriverOrderPosition;
  const Buffer order = TRY(GetSetupVariable(index));
  return WriteCacheEntry(gVariableCache, index, 0, TRY(reorder(order, offset / sizeof(number), number)));
}

Status SetLegacyPosition(size_t offset, uint16_t device) {
  const Buffer order = TRY(GetSetupVariable(FixedVariable::LegacyDevOrder));
  return WriteCacheEntry(gVariableCache, FixedVariable::LegacyDevOrder, 0,
                         TRY(SetLegacyDeviceOrder(order, offset, device)));
}

}  // namespace

Status GetControlValue(VariableIndex index, size_t offset, MutableByteSpan value) {
  return ReadVariableValue(gVariableCache.empty() ? gStdDefaultCache : gVariableCache, index, offset, value);
}

Status GetControlDefaultValue(VariableIndex index, size_t offset, MutableByteSpan value) {
  return ReadVariableValue(gStdDefaultCache, index, offset, value);
}

Status SetControlValue(VariableIndex index, size_t offset, ByteSpan value) {
  switch (index) {
    case FixedVariable::Language: return Noted(index, SetLanguage(ReadPadded<uint16_t>(value)));
    case FixedVariable::BootOrder:
    case FixedVariable::DriverOrder: return Noted(index, SetOrderPosition(index, offset, ReadPadded<uint16_t>(value)));
    case FixedVariable::LegacyDevOrder: return Noted(index, SetLegacyPosition(offset, ReadPadded<uint16_t>(value)));
    default: return SetCachedBytes(index, offset, value);
  }
}

Result<uint64_t> GetControlNumber(VariableIndex index, size_t offset, size_t width) {
  uint64_t value = 0;
  TRY(GetControlValue(index, offset, MutableBytesOf(value).first(std::min(width, sizeof(value)))));
  return value;
}

Status SetControlNumber(VariableIndex index, size_t offset, size_t width, uint64_t value) {
  return SetControlValue(index, offset, BytesOf(value).first(std::min(width, sizeof(value))));
}

Status SetCachedBytes(VariableIndex index, size_t offset, ByteSpan value) {
  return Noted(index, WriteCacheEntry(gVariableCache, index, offset, value));
}

}  // namespace tavrel
