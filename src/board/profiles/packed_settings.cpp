#include "board/profiles/packed_settings.h"

#include "core/browser/all_values.h"
#include "core/setup_run.h"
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
Buffer* FindCachedVariable(const VariableName& wanted) {
  for (VariableIndex index = 0; index < std::min(gVariableList.size(), gVariableCache.size()); ++index) {
    const VariableRecord& variable = gVariableList[index];
    if (variable.Vendor == wanted.Vendor && FieldText(variable.Name) == wanted.Name) return &gVariableCache[index];
  }
  return nullptr;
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
    MutableByteSpan To;
    ByteSpan From;
  };
  std::array<Copy, std::size(UserDefaultVariableTable)> copies;
  size_t count = 0;
  ByteReader in{packed};
  for (const auto& [identity, secretBytes] : UserDefaultVariableTable) {
    Buffer* value = FindCachedVariable(identity);
    if (value == nullptr) continue;
    const auto block = TakeBlock(in, value->size());
    if (!block) return Status::NotFound;
    const size_t secret = std::min(secretBytes, value->size());
    copies[count++] = {MutableByteSpan{*value}.subspan(secret), block->subspan(secret)};
  }

  for (const auto& [to, from] : copies) CopyBytes(to, from);
  gResetRequired = true;
  AnnounceAllValues();
  return Status::Success;
}

}  // namespace tavrel
