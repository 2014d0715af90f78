#include "board/profiles/packed_settings.h"

#include "core/browser/all_values.h"
#include "core/setup_run.h"
#include "core/variables/cache.h"
#include "protocols/chipset_setup.h"
#include "protocols/password_variable.h"

namespace tavrel {
namespace {

struct CoveredVariable {
  VariableName Identity;
  // So many of its first bytes are packed as zeros, and never restored.
  size_t SecretBytes = 0;
};

// A profile has no names in it, so this order is part of its format.
constexpr CoveredVariable UserDefaultVariableTable[] = {
    {SetupVariableName},
    {UsbSupportName},
    {{PasswordVariableName, PasswordVariableGuid}, offsetof(PasswordVariable, QuietBoot)},
    {ChipsetSetupName},
};

// Null when the setup data has no such variable. A profile then has no block for it.
std::optional<VariableIndex> FindCachedIndex(const VariableName& wanted) {
  for (VariableIndex index = 0; index < std::min(gVariableList.size(), gVariableCache.size()); ++index) {
    const VariableRecord& variable = gVariableList[index];
    if (variable.Vendor == wanted.Vendor && FieldText(variable.Name) == wanted.Name) return index;
  }
  return std::nullopt;
}

Buffer* FindCachedVariable(const VariableName& wanted) {
  const auto index = FindCachedIndex(wanted);
  return index ? &gVariableCache[*index] : nullptr;
}

Result<ByteSpan> TakeBlock(ByteReader& in, size_t size) {
  if (TRY(in.U32()) != size) return Status::NotFound;
  return in.Bytes(size);
}

}  // namespace

Result<Buffer> PackUserDefault() {
  Buffer packed;
  for (const auto& [identity, secretBytes] : UserDefaultVariableTable) {
    const Buffer* value = FindCachedVariable(identity);
    if (value == nullptr) continue;
    const size_t secret = std::min(secretBytes, value->size());
    TRY(packed.AppendAll(BytesOf(static_cast<uint32_t>(value->size()))));
    TRY(packed.Resize(packed.size() + secret));
    TRY(packed.AppendAll(ByteSpan{*value}.subspan(secret)));
  }
  if (packed.size() > LargestPackedSettings) return Status::BadBufferSize;
  return packed;
}

Status RestoreUserDefault(ByteSpan packed) {
  struct Copy {
    VariableIndex Index;
    size_t Offset;
    ByteSpan From;
  };
  std::array<Copy, std::size(UserDefaultVariableTable)> copies;
  size_t count = 0;
  ByteReader in{packed};
  for (const auto& [identity, secretBytes] : UserDefaultVariableTable) {
    const auto index = FindCachedIndex(identity);
    if (!index) continue;
    const size_t size = gVariableCache[*index].size();
    const auto block = TakeBlock(in, size);
    if (!block) return Status::NotFound;
    const size_t secret = std::min(secretBytes, size);
    copies[count++] = {*index, secret, block->subspan(secret)};
  }

  // Every block has been found before any is restored; each is of its entry's size, so none can fail.
  for (const auto& [index, offset, from] : std::span{copies}.first(count)) {
    if (!from.empty()) std::ignore = RestoreWorkingBytes(index, offset, from);
  }
  gResetRequired = true;
  AnnounceAllValues();
  return Status::Success;
}

}  // namespace tavrel
