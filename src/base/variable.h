// UEFI variables. The operating system can write most of them, so their size and contents are never trusted.
#pragma once

#include "base/list.h"

namespace tavrel {

struct VariableName {
  const char16_t* Name;
  Guid Vendor;
};

constexpr VariableName GlobalVariable(const char16_t* name) { return {name, uefi::GlobalVariableGuid}; }

Result<Buffer> GetVariableAlloc(const VariableName& variable, uint32_t* attributes = nullptr);

// A variable that is longer than T gives Status::BufferTooSmall; a shorter one is padded with zeros.
template <PlainData T>
Result<T> GetVariable(const VariableName& variable, uint32_t* attributes = nullptr) {
  T value{};
  size_t size = sizeof(T);
  TRY(gRT->GetVariable(variable.Name, &variable.Vendor, attributes, &size, &value));
  return value;
}

// Flash wears, so a non-volatile variable that already holds the value is left alone. No bytes delete the variable.
Status SetVariable(const VariableName& variable, uint32_t attributes, ByteSpan value);

// Succeeds also when there is no such variable.
Status DeleteVariable(const VariableName& variable);

}  // namespace tavrel
