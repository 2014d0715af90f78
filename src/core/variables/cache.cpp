#include "core/variables/cache.h"

#include "core/post_state.h"
#include "core/variables/legacy_order.h"
#include "core/variables/order_lists.h"
#include "core/variables/storage.h"

namespace tavrel {
namespace {

// The stored values as they were when setup was entered.
VariableCache gVariableSnapshot;
// The working entries as they were read, by ReadValueOf's rules.
VariableCache gReadValues;
// Form sets whose drivers have answered a change since the cache was loaded.
List<HiiHandle> gCommittingDrivers;
// By variable index: a 1 for each working byte that loading defaults changed, and the value that it left there.
VariableCache gDefaultsMarks;
VariableCache gDefaultsValues;

void ForgetAllDefaultsLeft() {
  gDefaultsMarks.Clear();
  gDefaultsValues.Clear();
}

Status GrowTo(VariableCache& cache, VariableIndex index, size_t size) {
  if (index >= cache.size()) TRY(cache.Resize(index + 1));
  if (cache[index].size() < size) TRY(cache[index].Resize(size));
  return Status::Success;
}

// What it cannot mark stays the user's, and is told if a driver does not keep it.
void MarkLeftByDefaults(VariableIndex index, size_t offset, uint8_t value) {
  if (IsError(GrowTo(gDefaultsMarks, index, offset + 1)) || IsError(GrowTo(gDefaultsValues, index, offset + 1))) return;
  gDefaultsMarks[index][offset] = 1;
  gDefaultsValues[index][offset] = value;
}

bool IsCacheOnly(VariableIndex index) { return gVariableList[index].Flags.Has(VariableFlag::CacheOnly); }

Result<VariableCache> ReadAllVariables() {
  auto cache = TRY(VariableCache::WithSize(gVariableList.size()));
  for (VariableIndex index = 0; index < cache.size(); ++index) {
    if (!IsCacheOnly(index)) cache[index] = TRY(ReadSetupVariableIfPresent(index));
  }
  return cache;
}

void MarkDisabledOptions(MutableByteSpan order, bool (*isDisabled)(uint16_t), uint16_t unusedNumber) {
  for (size_t offset = 0; const auto number = ReadAt<uint16_t>(order, offset); offset += sizeof(uint16_t)) {
    if (isDisabled(*number)) WriteAt(order, offset, unusedNumber);
  }
}

void MarkDisabledDevices(MutableByteSpan order) {
  ByteReader in{order};
  while (const auto group = ReadLegacyGroup(in)) {
    MarkDisabledOptions(
        order.subspan(group->EntryOffset(0), group->EntryCount() * sizeof(uint16_t)),
        [](uint16_t entry) { return !IsEnabledEntry(entry); }, gUnusedBootNumber);
  }
}

Status FillWhenEmpty(VariableCache& cache, VariableIndex index) {
  if (index >= gVariableList.size()) return Status::InvalidParameter;
  if (index >= cache.size()) TRY(cache.Resize(gVariableList.size()));
  if (!cache[index].empty()) return Status::Success;
  auto stored = TRY(ReadSetupVariableIfPresent(index));
  cache[index] = std::move(stored);
  if (&cache == &gVariableCache) RememberReadValue(index);
  return Status::Success;
}

// Without memory for the copy the entry is left unknown, so that it is stored rather than passed over.
Result<VariableCache> CopyCache(const VariableCache& cache) {
  VariableCache copy;
  TRY(copy.Reserve(cache.size()));
  for (const Buffer& entry : cache) TRY(copy.Append(TRY(Buffer::CopyOf(entry))));
  return copy;
}

}  // namespace

void ConvertToCachedForm(VariableIndex index, MutableByteSpan value) {
  if (index == FixedVariable::BootOrder) MarkDisabledOptions(value, IsBootOptionDisabled, gUnusedBootNumber);
  if (index == FixedVariable::DriverOrder) MarkDisabledOptions(value, IsDriverOptionDisabled, gUnusedDriverNumber);
  if (index == FixedVariable::LegacyDevOrder) MarkDisabledDevices(value);
}

Result<VariableCache> SnapshotVariables() {
  if (gVariableSnapshot.size() != gVariableList.size() || gPostStatus < PostStatus::SetupRunning) {
    gVariableSnapshot = TRY(ReadAllVariables());
  }
  return CopyCache(gVariableSnapshot);
}

void ReleaseVariableSnapshot() { gVariableSnapshot.Clear(); }

Status LoadVariableCache(const VariableCache* fallback) {
  if (!gVariableCache.empty()) ReleaseVariableSnapshot();
  auto cache = TRY(SnapshotVariables());
  for (VariableIndex index = 0; index < cache.size(); ++index) {
    // A value without storage has nothing to go back to but its default.
    const VariableCache* start = IsCacheOnly(index) ? &gStdDefaultCache : fallback;
    if (cache[index].empty() && start != nullptr && index < start->size()) {
      cache[index] = TRY(Buffer::CopyOf((*start)[index]));
    }
    ConvertToCachedForm(index, cache[index]);
  }
  gReadValues = CopyCache(cache).ValueOr({});
  gVariableCache = std::move(cache);
  gCommittingDrivers.Clear();
  ForgetAllDefaultsLeft();
  return Status::Success;
}

void ReleaseVariableCaches() {
  gVariableCache.Clear();
  gStdDefaultCache.Clear();
  gMfgDefaultCache.Clear();
  gEntryLanguageValue.Clear();
  gReadValues.Clear();
  gCommittingDrivers.Clear();
  ForgetAllDefaultsLeft();
  ReleaseVariableSnapshot();
}

void TruncateVariableCaches(size_t count) {
  for (VariableCache* cache :
       {&gVariableCache, &gStdDefaultCache, &gMfgDefaultCache, &gReadValues, &gDefaultsMarks, &gDefaultsValues}) {
    cache->Truncate(count);
  }
}

bool ReloadCacheEntry(VariableCache& cache, VariableIndex index) {
  auto stored = ReadSetupVariable(index);
  if (!stored || index >= cache.size()) return false;
  ConvertToCachedForm(index, *stored);
  cache[index] = std::move(*stored);
  if (&cache == &gVariableCache) RememberReadValue(index);
  return true;
}

void RefreshCacheEntry(VariableIndex index) {
  if (gVariableCache.empty()) LoadVariableCache();
  ReloadCacheEntry(gVariableCache, index);
}

const Buffer* ReadValueOf(VariableIndex index) {
  return index < gReadValues.size() && index < gVariableCache.size() ? &gReadValues[index] : nullptr;
}

bool DiffersFromRead(VariableIndex index) {
  const Buffer* read = ReadValueOf(index);
  return read == nullptr || !SameBytes(*read, gVariableCache[index]);
}

void RememberReadValue(VariableIndex index) {
  if (index < gVariableCache.size()) RememberReadValue(index, gVariableCache[index]);
}

void RememberReadValue(VariableIndex index, ByteSpan value) {
  if (index >= gVariableCache.size()) return;
  if (index >= gReadValues.size() && IsError(gReadValues.Resize(gVariableCache.size()))) return;
  auto copy = Buffer::CopyOf(value);
  // An entry of unknown origin must not pass for one that was read as empty.
  if (!copy && !value.empty()) {
    gReadValues.Truncate(index);
    return;
  }
  gReadValues[index] = std::move(copy).ValueOr({});
}

void RememberReadBytes(VariableIndex index, size_t offset, ByteSpan bytes) {
  if (index >= gReadValues.size() || index >= gVariableCache.size()) return;
  // A shorter copy stays as it is, and the entry counts as changed, which stores it rather than passing it over.
  Buffer& read = gReadValues[index];
  if (offset > read.size() || bytes.size() > read.size() - offset) return;
  CopyBytes(std::span{read}.subspan(offset), bytes);
}

void NoteDriverMayHaveCommitted(HiiHandle hii) {
  // Without room for the note the stores are not read again, as before any change.
  if (std::ranges::count(gCommittingDrivers, hii) == 0) std::ignore = gCommittingDrivers.Append(hii);
}

bool DriverMayHaveCommitted(VariableIndex index) {
  return index < gVariableList.size() && gVariableList[index].Hii != nullptr &&
         std::ranges::count(gCommittingDrivers, gVariableList[index].Hii) != 0;
}

void CatchUpWithStorage(VariableIndex index, ByteSpan stored) {
  if (index >= gReadValues.size() || index >= gVariableCache.size()) return;
  Buffer& read = gReadValues[index];
  Buffer& entry = gVariableCache[index];
  // Of another size, the entry is stored whole, as an entry of unknown origin is.
  if (read.size() != stored.size() || entry.size() != stored.size()) return;
  for (size_t offset = 0; offset < stored.size(); ++offset) {
    if (entry[offset] == read[offset]) entry[offset] = stored[offset];
    read[offset] = stored[offset];
  }
}

DefaultsLoad::DefaultsLoad() : before_{CopyCache(gVariableCache)} {}

DefaultsLoad::~DefaultsLoad() {
  if (!before_) return;
  for (VariableIndex index = 0; index < gVariableCache.size(); ++index) {
    const ByteSpan now = gVariableCache[index];
    const ByteSpan before = index < before_->size() ? ByteSpan{(*before_)[index]} : ByteSpan{};
    for (size_t offset = 0; offset < now.size(); ++offset) {
      if (offset >= before.size() || before[offset] != now[offset]) MarkLeftByDefaults(index, offset, now[offset]);
    }
  }
}

bool IsLeftByDefaults(VariableIndex index, size_t offset, uint8_t value) {
  if (index >= gDefaultsMarks.size() || offset >= gDefaultsMarks[index].size()) return false;
  return gDefaultsMarks[index][offset] == 1 && gDefaultsValues[index][offset] == value;
}

void ForgetDefaultsLeft(VariableIndex index, size_t offset, size_t width) {
  if (index >= gDefaultsMarks.size()) return;
  Buffer& marks = gDefaultsMarks[index];
  for (size_t at = offset; at < marks.size() && at - offset < width; ++at) marks[at] = 0;
}

void ForgetDefaultsLeftWhereRead(VariableIndex index) {
  const Buffer* read = ReadValueOf(index);
  if (read == nullptr || index >= gDefaultsMarks.size()) return;
  const ByteSpan entry = gVariableCache[index];
  Buffer& marks = gDefaultsMarks[index];
  for (size_t offset = 0; offset < marks.size(); ++offset) {
    if (offset < entry.size() && offset < read->size() && entry[offset] == (*read)[offset]) marks[offset] = 0;
  }
}

Status ReadCacheEntry(VariableCache& cache, VariableIndex index, size_t offset, MutableByteSpan value) {
  if (value.empty()) return Status::InvalidParameter;
  TRY(FillWhenEmpty(cache, index));
  const ByteSpan entry = cache[index];
  if (entry.empty()) return Status::InvalidParameter;
  std::ranges::fill(value, 0);
  CopyBytes(value, entry.subspan(std::min(offset, entry.size())));
  return Status::Success;
}

Status WriteCacheEntry(VariableCache& cache, VariableIndex index, size_t offset, ByteSpan value) {
  if (value.empty()) return Status::InvalidParameter;
  TRY(FillWhenEmpty(cache, index));
  Buffer& entry = cache[index];
  TRY(entry.Resize(std::max(entry.size(), offset + value.size())));
  CopyBytes(std::span{entry}.subspan(offset), value);
  return Status::Success;
}

Status RestoreWorkingBytes(VariableIndex index, size_t offset, ByteSpan value) {
  TRY(WriteCacheEntry(gVariableCache, index, offset, value));
  ForgetDefaultsLeft(index, offset, value.size());
  return Status::Success;
}

Result<Buffer> CopyCacheEntry(VariableIndex index) {
  if (index >= gVariableCache.size() || gVariableCache[index].empty()) return Status::NotFound;
  return Buffer::CopyOf(gVariableCache[index]);
}

Result<Buffer> GetSetupVariable(VariableIndex index) {
  auto cached = CopyCacheEntry(index);
  return cached.Error() == Status::NotFound ? ReadSetupVariable(index) : std::move(cached);
}

}  // namespace tavrel
