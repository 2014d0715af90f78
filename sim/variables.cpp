#include "sim/variables.h"

#include "sim/events.h"
#include "sim/global_variables.h"

namespace tavrel::sim {
namespace {

namespace Attribute = uefi::VariableAttribute;

constexpr size_t StoreSize = 256 * 1024;
constexpr size_t LargestRecord = 33 * 1024;
constexpr size_t RecordHeaderSize = 60;

std::vector<Variable> gVariables;
std::vector<std::u16string> gWritten;
bool gGlobalsLocked = true;

bool IsVolatile(const Variable& variable) { return (variable.Attributes & Attribute::NonVolatile) == 0; }

size_t RecordSize(const Variable& variable) {
  return RecordHeaderSize + BytesWithTerminator(variable.Name).size() + variable.Value.size();
}

// Volatile and non-volatile variables each have a store of their own.
size_t RoomBeside(const Variable& variable) {
  size_t used = 0;
  for (const Variable& other : gVariables) used += IsVolatile(other) == IsVolatile(variable) ? RecordSize(other) : 0;
  return StoreSize - std::min(used, StoreSize);
}

auto Position(const VariableName& name) {
  return std::ranges::find_if(gVariables,
                              [&](const Variable& it) { return it.Vendor == name.Vendor && it.Name == name.Name; });
}

Status Get(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size, void* data) {
  RequireTpl(Tpl::Callback, "GetVariable");
  if (name == nullptr || vendor == nullptr || size == nullptr) return Status::InvalidParameter;
  const Variable* variable = FindVariable({name, *vendor});
  if (variable == nullptr) return Status::NotFound;
  if (attributes != nullptr) *attributes = variable->Attributes;
  return CopyOut(variable->Value, size, data);
}

Status GetNextName(size_t* nameSize, char16_t* name, Guid* vendor) {
  RequireTpl(Tpl::Callback, "GetNextVariableName");
  if (nameSize == nullptr || name == nullptr || vendor == nullptr) return Status::InvalidParameter;
  auto next = gVariables.begin();
  if (*name != 0) {
    next = Position({name, *vendor});
    if (next == gVariables.end()) return Status::InvalidParameter;
    ++next;
  }
  if (next == gVariables.end()) return Status::NotFound;
  TRY(CopyOut(BytesWithTerminator(next->Name), nameSize, name));
  *vendor = next->Vendor;
  return Status::Success;
}

// An empty value stands for deletion.
Status CheckWrite(const Variable& wanted, const Variable* existing) {
  const uint32_t attributes = wanted.Attributes;
  if ((attributes & ~Attribute::Persistent) != 0) return Status::Unsupported;
  if (attributes != 0 && (attributes & Attribute::BootService) == 0) return Status::InvalidParameter;
  if (RecordSize(wanted) > LargestRecord) return Status::InvalidParameter;
  if (gGlobalsLocked && wanted.Vendor == uefi::GlobalVariableGuid) TRY(CheckGlobalVariableWrite(wanted));
  if (existing == nullptr && wanted.Value.empty()) return Status::NotFound;
  if (existing != nullptr && attributes != 0 && attributes != existing->Attributes) return Status::InvalidParameter;
  const size_t room = RoomBeside(wanted) + (existing != nullptr ? RecordSize(*existing) : 0);
  return wanted.Value.empty() || RecordSize(wanted) <= room ? Status::Success : Status::OutOfResources;
}

Status Set(const char16_t* name, const Guid* vendor, uint32_t attributes, size_t size, const void* data) {
  RequireTpl(Tpl::Callback, "SetVariable");
  if (name == nullptr || *name == 0 || vendor == nullptr || (size != 0 && data == nullptr))
    return Status::InvalidParameter;
  const ByteSpan value{static_cast<const uint8_t*>(data), attributes != 0 ? size : 0};
  const Variable* existing = FindVariable({name, *vendor});
  TRY(CheckWrite({name, *vendor, attributes, ToBytes(value)}, existing));
  if (gVariableWrites.Strikes()) return Status::DeviceError;
  if (gLostVariableWrites.Strikes()) return Status::Success;
  if (((existing != nullptr ? existing->Attributes : attributes) & Attribute::NonVolatile) != 0)
    gWritten.emplace_back(name);
  PutVariable({name, *vendor}, value, attributes);
  return Status::Success;
}

Status QueryInfo(uint32_t attributes, uint64_t* storeSize, uint64_t* remaining, uint64_t* largestVariable) {
  if (attributes == 0 || storeSize == nullptr || remaining == nullptr || largestVariable == nullptr)
    return Status::InvalidParameter;
  *storeSize = StoreSize;
  *remaining = RoomBeside({.Attributes = attributes});
  *largestVariable = LargestRecord - RecordHeaderSize;
  return Status::Success;
}

}  // namespace

const std::vector<std::u16string>& WrittenVariables() { return gWritten; }

// As in flash, a variable that is written again moves to the end of the store.
void PutVariable(const VariableName& name, ByteSpan value, uint32_t attributes) {
  Variable variable{name.Name, name.Vendor, attributes, ToBytes(value)};
  if (const auto old = Position(name); old != gVariables.end()) gVariables.erase(old);
  if (!variable.Value.empty()) gVariables.push_back(std::move(variable));
}

const Variable* FindVariable(const VariableName& name) {
  const auto found = Position(name);
  return found != gVariables.end() ? &*found : nullptr;
}

Bytes VariableValue(const VariableName& name) {
  const Variable* variable = FindVariable(name);
  return variable != nullptr ? variable->Value : Bytes{};
}

void UnlockGlobalVariables() {
  gGlobalsLocked = false;
  for (const Variable& variable : ProtectedGlobalVariables()) PutVariable({variable.Name.c_str(), variable.Vendor}, {});
}

void TransferNonVolatileVariables(Archive& archive) {
  std::vector<Variable> transferred = gVariables;
  std::erase_if(transferred, IsVolatile);
  std::erase_if(gVariables, std::not_fn(IsVolatile));
  archive(transferred);
  gVariables.insert(gVariables.end(), transferred.begin(), transferred.end());
}

void InstallVariables(uefi::RuntimeServices& services) {
  std::erase_if(gVariables, IsVolatile);
  std::ranges::copy(ProtectedGlobalVariables(), std::back_inserter(gVariables));
  gGlobalsLocked = true;
  gWritten.clear();
  gVariableWrites = {};
  gLostVariableWrites = {};
  services.GetVariable = Get;
  services.GetNextVariableName = GetNextName;
  services.SetVariable = Set;
  services.QueryVariableInfo = QueryInfo;
}

}  // namespace tavrel::sim
