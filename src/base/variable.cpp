#include "base/variable.h"

namespace tavrel {
namespace {

bool Holds(const VariableName& variable, uint32_t attributes, ByteSpan value) {
  uint32_t storedAttributes = 0;
  auto stored = GetVariableAlloc(variable, &storedAttributes);
  if (!stored) return false;
  const bool same = storedAttributes == attributes && SameBytes(*stored, value);
  Wipe(*stored);  // It may be a password.
  return same;
}

}  // namespace

Result<Buffer> GetVariableAlloc(const VariableName& variable, uint32_t* attributes) {
  return FetchSized([&](size_t* size, void* data) {
    return gRT->GetVariable(variable.Name, &variable.Vendor, attributes, size, data);
  });
}

Status SetVariable(const VariableName& variable, uint32_t attributes, ByteSpan value) {
  if (value.empty()) return DeleteVariable(variable);
  const bool inFlash = (attributes & uefi::VariableAttribute::NonVolatile) != 0;
  if (inFlash && Holds(variable, attributes, value)) return Status::Success;
  return gRT->SetVariable(variable.Name, &variable.Vendor, attributes, value.size(), value.data());
}

Status DeleteVariable(const VariableName& variable) {
  const Status status = gRT->SetVariable(variable.Name, &variable.Vendor, 0, 0, nullptr);
  return status == Status::NotFound ? Status::Success : status;
}

}  // namespace tavrel
