#include "core/variables/cache.h"

#include "core/post_state.h"
#include "core/variables/legacy_order.h"
#include "core/variables/order_lists.h"
#include "core/variables/storage.h"

namespace tavrel {
namespace {

// The stored values as they were when setup was entered.
VariableCache gVariableSnapshot;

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
  return Status::Success;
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
  VariableCache copy;
  TRY(copy.Reserve(gVariableSnapshot.size()));
  for (const Buffer& entry : gVariableSnapshot) TRY(copy.Append(TRY(Buffer::CopyOf(entry))));
  return copy;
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
  gVariableCache = std::move(cache);
  return Status::Success;
}

void ReleaseVariableCaches() {
  gVariableCache.Clear();
  gStdDefaultCache.Clear();
  gMfgDefaultCache.Clear();
  gEntryLanguageValue.Clear();
  ReleaseVariableSnapshot();
}

void ReloadCacheEntry(VariableCache& cache, VariableIndex index) {
  auto stored = ReadSetupVariable(index);
  if (!stored || index >= cache.size()) return;
  ConvertToCachedForm(index, *stored);
  cache[index] = std::move(*stored);
}

void RefreshCacheEntry(VariableIndex index) {
  if (gVariableCache.empty()) LoadVariableCache();
  ReloadCacheEntry(gVariableCache, index);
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

Result<Buffer> CopyCacheEntry(VariableIndex index) {
  if (index >= gVariableCache.size() || gVariableCache[index].empty()) return Status::NotFound;
  return Buffer::CopyOf(gVariableCache[index]);
}

Result<Buffer> GetSetupVariable(VariableIndex index) {
  auto cached = CopyCacheEntry(index);
  return cached.Error() == Status::NotFound ? ReadSetupVariable(index) : std::move(cached);
}

}  // namespace tavrel
