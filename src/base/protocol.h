// Typed access to protocols. A protocol is a struct with a `static constexpr Guid Id`.
#pragma once

#include "base/list.h"

namespace tavrel {

// Null when nobody has installed it.
template <typename Protocol>
Protocol* LocateProtocol() {
  void* interface = nullptr;
  return IsError(gBS->LocateProtocol(&Protocol::Id, nullptr, &interface)) ? nullptr : static_cast<Protocol*>(interface);
}

// Null when the handle does not carry it.
template <typename Protocol>
Protocol* HandleProtocol(Handle handle) {
  void* interface = nullptr;
  return IsError(gBS->HandleProtocol(handle, &Protocol::Id, &interface)) ? nullptr : static_cast<Protocol*>(interface);
}

// The same two for callers that pass the firmware's status on.
template <typename Protocol>
Result<Protocol*> RequireProtocol() {
  void* interface = nullptr;
  TRY(gBS->LocateProtocol(&Protocol::Id, nullptr, &interface));
  return static_cast<Protocol*>(interface);
}

template <typename Protocol>
Result<Protocol*> RequireProtocol(Handle handle) {
  void* interface = nullptr;
  TRY(gBS->HandleProtocol(handle, &Protocol::Id, &interface));
  return static_cast<Protocol*>(interface);
}

// A null handle becomes a new one.
template <typename Protocol>
Status InstallProtocol(Handle& handle, const Protocol& interface) {
  return gBS->InstallProtocolInterface(&handle, &Protocol::Id, uefi::InterfaceType::Native, &interface);
}

template <typename Protocol>
Status InstallOnNewHandle(const Protocol& interface) {
  Handle handle = nullptr;
  return InstallProtocol(handle, interface);
}

template <typename Protocol>
Status UninstallProtocol(Handle handle, const Protocol& interface) {
  return gBS->UninstallProtocolInterface(handle, &Protocol::Id, &interface);
}

// The handles that carry a protocol; Status::NotFound when there is none.
Result<List<Handle>> LocateHandles(const Guid& protocol);
Result<List<Handle>> ListAllHandles();

// Empty when they cannot be listed.
List<const Guid*> ProtocolsPerHandle(Handle handle);

// Who has the protocol of that handle open. Likewise.
List<uefi::OpenProtocolRecord> UsersOf(Handle handle, const Guid& protocol);

// Installs a GUID that has no interface on a new handle, where it stays.
Result<Handle> InstallMarker(const Guid& guid);

// A broadcast: the GUID is installed and removed at once, so that every notification registered on it runs.
void SignalProtocolEvent(const Guid& guid);

// Null when the system table has none of that GUID.
void* GetSystemConfigurationTable(const Guid& guid);

}  // namespace tavrel
