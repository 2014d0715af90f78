// Questions never touch storage: they read and write copies of the variables, one cache entry for each.
#pragma once

#include "core/setup_data/tables.h"

namespace tavrel {

// The bytes of each variable, by variable index. An empty entry is a variable that is not loaded or does not exist.
using VariableCache = List<Buffer>;

inline VariableCache gVariableCache;  // What the user sees and edits.
inline VariableCache gStdDefaultCache;
inline VariableCache gMfgDefaultCache;

inline bool gCacheChanged;

// The language as it was stored when setup was entered. A change is stored at once, so discarding needs this.
inline Buffer gEntryLanguageValue;

// Turns the stored form of an order list into the one that the user edits.
void ConvertToCachedForm(VariableIndex index, MutableByteSpan value);

// A new cache of the stored values. While setup runs they come from the snapshot, if there is one.
Result<VariableCache> SnapshotVariables();
void ReleaseVariableSnapshot();

// Reads the working cache anew; on failure it stays as it was. A variable that cannot be read starts from the
// fallback's entry.
Status LoadVariableCache(const VariableCache* fallback = nullptr);
// Frees the working cache, both default caches and the snapshot.
void ReleaseVariableCaches();
// For a variable list that has been cut back, and may give the indexes behind it to other variables.
void TruncateVariableCaches(size_t count);

// Replaces an entry with what storage holds; it stays as it is when the variable cannot be read. Answers whether it
// was replaced.
bool ReloadCacheEntry(VariableCache& cache, VariableIndex index);
void RefreshCacheEntry(VariableIndex index);

// What each working entry held when it was last read from storage, or the default that it started from then. Saving
// stores only the entries that differ from it: drivers act on every store that is routed to them, changed or not.
// Null for an entry of which nothing is known, which therefore counts as changed.
const Buffer* ReadValueOf(VariableIndex index);
bool DiffersFromRead(VariableIndex index);
// For an entry that has just been filled from storage or its default by other means.
void RememberReadValue(VariableIndex index);
// For an entry of which storage holds that value, whatever the entry holds.
void RememberReadValue(VariableIndex index, ByteSpan value);
// For bytes of an entry that have just been read from storage again, into the entry at the same offset.
void RememberReadBytes(VariableIndex index, size_t offset, ByteSpan bytes);
// For a store that may have changed since it was read, as a driver's store does when the driver commits its settings
// itself: what it holds now counts as read, and the entry takes it wherever it holds no edit. The value is the stored
// one in the entry's form. Only for the stores of a driver that may have done so, as DriverMayHaveCommitted says.
void CatchUpWithStorage(VariableIndex index, ByteSpan stored);
// A driver that has answered a change may have stored its settings itself, as some do from a button of their own.
// Until the cache is loaded anew its stores are read again before a save writes them.
void NoteDriverMayHaveCommitted(HiiHandle hii);
bool DriverMayHaveCommitted(VariableIndex index);

// Defaults are loaded while it lasts. The working bytes that change then count as the defaults' until the user changes
// them or storage is read again: a driver that keeps its own value in place of such a byte has lost no change of the
// user's.
class [[nodiscard]] DefaultsLoad {
 public:
  DefaultsLoad();
  ~DefaultsLoad();
  DefaultsLoad(const DefaultsLoad&) = delete;
  DefaultsLoad& operator=(const DefaultsLoad&) = delete;

 private:
  Result<VariableCache> before_;
};
// Whether the working byte holds what loading defaults left there, and no one has changed it since.
bool IsLeftByDefaults(VariableIndex index, size_t offset, uint8_t value);
// For bytes that the user has changed.
void ForgetDefaultsLeft(VariableIndex index, size_t offset, size_t width);
// For the bytes of an entry that hold what storage holds.
void ForgetDefaultsLeftWhereRead(VariableIndex index);
// Puts back into the working entry a value saved earlier, such as the user's defaults or a profile: it is the user's
// choice, even where it equals what loading defaults left there. The entry grows as needed.
Status RestoreWorkingBytes(VariableIndex index, size_t offset, ByteSpan value);

// Bytes beyond the end of the entry read as zero. An empty entry is first filled from storage.
Status ReadCacheEntry(VariableCache& cache, VariableIndex index, size_t offset, MutableByteSpan value);
// The entry grows as needed.
Status WriteCacheEntry(VariableCache& cache, VariableIndex index, size_t offset, ByteSpan value);

Result<Buffer> CopyCacheEntry(VariableIndex index);
// The working copy or, without one, the stored value.
Result<Buffer> GetSetupVariable(VariableIndex index);

}  // namespace tavrel
