#include "base/protocol.h"

namespace tavrel {
namespace {

Result<List<Handle>> SearchHandles(uefi::SearchType search, const Guid* protocol) {
  size_t count = 0;
  Handle* handles = nullptr;
  TRY(gBS->LocateHandleBuffer(search, protocol, nullptr, &count, &handles));
  return List<Handle>::Adopt(handles, count);
}

}  // namespace

Result<List<Handle>> LocateHandles(const Guid& protocol) {
  return SearchHandles(uefi::SearchType::ByProtocol, &protocol);
}

Result<List<Handle>> ListAllHandles() { return SearchHandles(uefi::SearchType::AllHandles, nullptr); }

List<const Guid*> ProtocolsPerHandle(Handle handle) {
  const Guid** protocols = nullptr;
  size_t count = 0;
  if (IsError(gBS->ProtocolsPerHandle(handle, &protocols, &count))) return {};
  return List<const Guid*>::Adopt(protocols, count);
}

List<uefi::OpenProtocolRecord> UsersOf(Handle handle, const Guid& protocol) {
  uefi::OpenProtocolRecord* records = nullptr;
  size_t count = 0;
  if (IsError(gBS->OpenProtocolInformation(handle, &protocol, &records, &count))) return {};
  return List<uefi::OpenProtocolRecord>::Adopt(records, count);
}

Result<Handle> InstallMarker(const Guid& guid) {
  Handle handle = nullptr;
  TRY(gBS->InstallProtocolInterface(&handle, &guid, uefi::InterfaceType::Native, nullptr));
  return handle;
}

void SignalProtocolEvent(const Guid& guid) {
  if (const auto handle = InstallMarker(guid)) gBS->UninstallProtocolInterface(*handle, &guid, nullptr);
}

void* GetSystemConfigurationTable(const Guid& guid) {
  const std::span tables{gST->ConfigurationTable, gST->ConfigurationTableCount};
  const auto* found = FindIf(tables, [&](const auto& table) { return table.VendorGuid == guid; });
  return found != nullptr ? found->VendorTable : nullptr;
}

}  // namespace tavrel
