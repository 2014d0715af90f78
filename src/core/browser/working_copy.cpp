#include "core/browser/working_copy.h"

#include "base/hex_text.h"
#include "core/hii/protocols.h"
#include "core/variables/config_routing.h"
#include "core/variables/driver_call.h"
#include "core/variables/values.h"

namespace tavrel {
namespace {

// The called driver's own variable of that name, or else the last one.
Result<VariableIndex> FindBufferStore(const Guid& vendor, const char16_t* name) {
  if (!gDriverCall) return Status::Unsupported;
  Result<VariableIndex> found = Status::NotFound;
  for (VariableIndex index = 0; name != nullptr && index < gVariableList.size(); ++index) {
    const VariableRecord& variable = gVariableList[index];
    if (variable.Flags.Has({VariableFlag::EfiStore, VariableFlag::NameValueStore})) continue;
    if (variable.Vendor != vendor || FieldText(variable.Name) != name) continue;
    if (variable.Hii == gDriverCall->Hii) return index;
    found = index;
  }
  return found;
}

// The first buffer store that the called driver's form set declares.
Result<VariableIndex> FindFormsetBufferStore() {
  for (VariableIndex index = 0; index < gVariableList.size(); ++index) {
    const VariableRecord& variable = gVariableList[index];
    const bool buffer = !variable.Flags.Has(
        {VariableFlag::EfiStore, VariableFlag::NameValueStore, VariableFlag::CacheOnly, VariableFlag::NeverWritten});
    if (variable.Hii == gDriverCall->Hii && buffer) return index;
  }
  return Status::NotFound;
}

Result<VariableIndex> FindCalledVariable() {
  const VariableRecord* variable = GetVariableRecord(gDriverCall->Variable);
  if (variable == nullptr) return Status::NotFound;
  // A question without a store, such as a driver's button that commits its page, stands for the form set's store. A
  // driver that gets nothing would commit a page of zeros.
  if (variable->Flags.Has(VariableFlag::CacheOnly) && variable->Flags.Has(VariableFlag::NeverWritten)) {
    if (const auto store = FindFormsetBufferStore()) return *store;
  }
  if (variable->Flags.Has(VariableFlag::EfiStore)) return Status::InvalidParameter;
  if (variable->Flags.Has(VariableFlag::NameValueStore)) return Status::Unsupported;
  return gDriverCall->Variable;
}

// In the size that the form declares. Storage is never asked: the driver behind it may be our caller.
Result<Buffer> CopyWorkingValue(VariableIndex index) {
  auto value = TRY(CopyCacheEntry(index));
  TRY(value.Resize(gVariableList[index].Size));
  return value;
}

// "OFFSET=0&WIDTH=...&VALUE=...", without the header.
Result<String> BuildBrowserResults(VariableIndex index) {
  const VariableRecord& variable = gVariableList[index];
  const Buffer value = TRY(CopyWorkingValue(index));
  const String request = TRY(BuildBlockRequest(variable, 0, value.size()));
  char16_t* answer = nullptr;
  const char16_t* progress = nullptr;
  TRY(gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, request.CString(), value.data(), value.size(), &answer,
                                       &progress));
  const String results = TRY(AdoptPoolString(answer));
  const size_t start = results.View().find(u"OFFSET=");
  if (start == StringView::npos) return Status::NotFound;
  return String::From(results.View().substr(start));
}

Status Retrieve(VariableIndex index, size_t& resultsSize, char16_t* results) {
  const String text = TRY(BuildBrowserResults(index));
  const ByteSpan bytes = text.BytesWithTerminator();
  if (std::exchange(resultsSize, bytes.size()) < bytes.size()) return Status::BufferTooSmall;
  CopyBytes({reinterpret_cast<uint8_t*>(results), bytes.size()}, bytes);
  return Status::Success;
}

Status Store(VariableIndex index, StringView results) {
  auto value = TRY(CopyCacheEntry(index));
  // A variable that started from its defaults ends with the last of them, but the driver has read all of it.
  TRY(value.Resize(std::max<size_t>(value.size(), gVariableList[index].Size)));
  TRY(ApplyBrowserResults(value, results));
  return SetCachedBytes(index, 0, value);
}

bool TakePrefix(StringView& text, StringView prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

}  // namespace

Status BrowserCallback(uefi::FormBrowser2*, size_t* resultsSize, char16_t* results, bool retrieve,
                       const Guid* variableGuid, const char16_t* variableName) {
  if (!gDriverCall || (!retrieve && !gBrowserWritesAllowed)) return Status::Unsupported;
  if (resultsSize == nullptr || (results == nullptr && (*resultsSize != 0 || !retrieve)))
    return Status::InvalidParameter;
  const VariableIndex index =
      TRY(variableGuid != nullptr ? FindBufferStore(*variableGuid, variableName) : FindCalledVariable());
  return retrieve ? Retrieve(index, *resultsSize, results) : Store(index, results);
}

Status ApplyBrowserResults(MutableByteSpan variable, StringView results) {
  bool applied = false;
  size_t offset = 0;
  std::optional<size_t> width;
  while (!results.empty()) {
    StringView field = TakeUntil(results, u'&');
    if (TakePrefix(field, u"OFFSET=")) {
      offset = WStrToNumber(field, 16);
    } else if (TakePrefix(field, u"WIDTH=")) {
      width = WStrToNumber(field, 16);
    } else if (width && TakePrefix(field, u"VALUE=")) {
      auto value = TRY(HexStringToBuffer(field));
      if (value.empty() || offset >= variable.size()) return Status::InvalidParameter;
      value.Truncate(*std::exchange(width, std::nullopt));
      CopyBytes(variable.subspan(offset), value);
      applied = true;
    }
  }
  return applied ? Status::Success : Status::InvalidParameter;
}

Status HiiGetBrowserData(const VariableName& variable, MutableByteSpan value) {
  const Buffer working = TRY(CopyWorkingValue(TRY(FindBufferStore(variable.Vendor, variable.Name))));
  if (value.size() < working.size()) return Status::BufferTooSmall;
  CopyBytes(value, working);
  return Status::Success;
}

Status HiiSetBrowserData(const VariableName& variable, ByteSpan value) {
  if (!gBrowserWritesAllowed) return Status::Unsupported;
  const VariableIndex index = TRY(FindBufferStore(variable.Vendor, variable.Name));
  const size_t size = TRY(CopyWorkingValue(index)).size();
  return SetCachedBytes(index, 0, TRY(Slice(value, 0, size)));
}

}  // namespace tavrel
