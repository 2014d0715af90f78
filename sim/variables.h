// The variable store, with the limits and the rules for global variables that the firmware in QEMU has.
#pragma once

#include "base/variable.h"
#include "sim/archive.h"
#include "sim/fault_point.h"

namespace tavrel::sim {

struct Variable {
  std::u16string Name;
  Guid Vendor;
  uint32_t Attributes;
  Bytes Value;

  void Transfer(Archive& archive) { archive(Name, Vendor, Attributes, Value); }
};

// Every SetVariable that passes the checks, deletions included. Fails with Status::DeviceError.
inline FaultPoint gVariableWrites;
// The same writes, of which a strike answers success and keeps the old value, as a store that loses a write does.
inline FaultPoint gLostVariableWrites;

// The names of the non-volatile variables written or deleted since power-on, in order.
const std::vector<std::u16string>& WrittenVariables();

// The back door, as the operating system or an earlier boot would have left things: no rule applies, nothing counts.
void PutVariable(const VariableName& name, ByteSpan value, uint32_t attributes = uefi::VariableAttribute::Persistent);
// Null when there is none. Valid until the next write.
const Variable* FindVariable(const VariableName& name);
// Empty when there is none.
Bytes VariableValue(const VariableName& name);

// Behaves as a board does on which the setup driver owns the global variables: none is protected, or there at first.
void UnlockGlobalVariables();

void TransferNonVolatileVariables(Archive& archive);

// Non-volatile variables stay.
void InstallVariables(uefi::RuntimeServices& services);

}  // namespace tavrel::sim
