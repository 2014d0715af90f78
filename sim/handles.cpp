#include "sim/handles.h"

#include <cstdarg>
#include <list>

#include "base/protocol.h"
#include "base/scope.h"
#include "sim/events.h"

namespace tavrel::sim {
namespace {

struct Installed {
  Handle Owner;
  Guid Protocol;
  void* Interface;
  uint64_t Number;
  std::vector<uefi::OpenProtocolRecord> Opens;
};

struct Registration {
  Guid Protocol;
  EventHandle Event;
  uint64_t LastSeen = 0;
};

struct Database {
  std::list<Installed> Interfaces;  // in the order of their installation
  std::list<Registration> Registrations;
  std::list<DevicePath> Paths;
  std::vector<Handle> Connected;
  uint64_t LastNumber = 0;
} gDatabase;

bool Exists(Handle handle) { return std::ranges::count(gDatabase.Interfaces, handle, &Installed::Owner) != 0; }

Installed* Find(Handle handle, const Guid& protocol) {
  return FindIf(gDatabase.Interfaces,
                [&](const Installed& it) { return it.Owner == handle && it.Protocol == protocol; });
}

// `missing` is the answer for a good handle without the protocol.
Result<Installed*> Require(Handle handle, const Guid* protocol, Status missing) {
  RequireTpl(Tpl::Notify, "A protocol service");
  if (protocol == nullptr) return Status::InvalidParameter;
  if (Installed* installed = Find(handle, *protocol)) return installed;
  return Exists(handle) ? missing : Status::InvalidParameter;
}

bool IsHeldByDriver(const uefi::OpenProtocolRecord& open) {
  return (open.Attributes & (uefi::OpenAttribute::ByDriver | uefi::OpenAttribute::Exclusive)) != 0;
}

void Add(Handle handle, const Guid& protocol, const void* interface) {
  const TplScope notificationsWait{Tpl::Notify};
  gDatabase.Interfaces.push_back({handle, protocol, const_cast<void*>(interface), ++gDatabase.LastNumber});
  for (const Registration& registration : gDatabase.Registrations) {
    if (registration.Protocol == protocol && IsOpen(registration.Event)) gBS->SignalEvent(registration.Event);
  }
}

Status Install(Handle* handle, const Guid* protocol, uefi::InterfaceType, const void* interface) {
  RequireTpl(Tpl::Notify, "InstallProtocolInterface");
  if (handle == nullptr || protocol == nullptr) return Status::InvalidParameter;
  if (*handle == nullptr) {
    *handle = reinterpret_cast<Handle>(++gDatabase.LastNumber);
  } else if (!Exists(*handle) || Find(*handle, *protocol) != nullptr) {
    return Status::InvalidParameter;
  }
  Add(*handle, *protocol, interface);
  return Status::Success;
}

Status Uninstall(Handle handle, const Guid* protocol, const void* interface) {
  const Installed* installed = TRY(Require(handle, protocol, Status::NotFound));
  if (installed->Interface != interface) return Status::NotFound;
  if (std::ranges::any_of(installed->Opens, IsHeldByDriver)) return Status::AccessDenied;
  gDatabase.Interfaces.remove_if([&](const Installed& it) { return &it == installed; });
  return Status::Success;
}

Status Reinstall(Handle handle, const Guid* protocol, const void* before, const void* after) {
  TRY(Uninstall(handle, protocol, before));
  Add(handle, *protocol, after);
  return Status::Success;
}

using InterfaceList = std::vector<std::pair<const Guid*, const void*>>;

InterfaceList ReadInterfaceList(va_list arguments) {
  InterfaceList list;
  while (const auto* protocol = va_arg(arguments, const Guid*))
    list.emplace_back(protocol, va_arg(arguments, const void*));
  return list;
}

Status InstallMultiple(Handle* handle, ...) {
  va_list arguments;
  va_start(arguments, handle);
  const InterfaceList list = ReadInterfaceList(arguments);
  va_end(arguments);
  if (handle == nullptr) return Status::InvalidParameter;
  for (const auto& [protocol, interface] : list) {
    if (Find(*handle, *protocol) != nullptr) return Status::InvalidParameter;
  }
  const TplScope notificationsWait{Tpl::Notify};
  for (const auto& [protocol, interface] : list) TRY(Install(handle, protocol, uefi::InterfaceType::Native, interface));
  return Status::Success;
}

Status UninstallMultiple(Handle handle, ...) {
  va_list arguments;
  va_start(arguments, handle);
  const InterfaceList list = ReadInterfaceList(arguments);
  va_end(arguments);
  for (const auto& [protocol, interface] : list) {
    const Installed* installed = Find(handle, *protocol);
    if (installed == nullptr || installed->Interface != interface) return Status::InvalidParameter;
  }
  for (const auto& [protocol, interface] : list) TRY(Uninstall(handle, protocol, interface));
  return Status::Success;
}

Status RecordOpen(Installed& installed, const uefi::OpenProtocolRecord& open) {
  auto* same = FindIf(installed.Opens, [&](const auto& it) {
    return it.AgentHandle == open.AgentHandle && it.ControllerHandle == open.ControllerHandle &&
           it.Attributes == open.Attributes;
  });
  if (IsHeldByDriver(open) && std::ranges::any_of(installed.Opens, IsHeldByDriver)) {
    return same != nullptr ? Status::AlreadyStarted : Status::AccessDenied;
  }
  if (same != nullptr) {
    ++same->OpenCount;
  } else if (open.AgentHandle != nullptr) {
    installed.Opens.push_back(open);
  }
  return Status::Success;
}

Status OpenProtocol(Handle handle, const Guid* protocol, void** interface, Handle agent, Handle controller,
                    uint32_t attributes) {
  const bool onlyTest = attributes == uefi::OpenAttribute::TestProtocol;
  if (!onlyTest && interface == nullptr) return Status::InvalidParameter;
  if (!onlyTest) *interface = nullptr;
  Installed* installed = TRY(Require(handle, protocol, Status::Unsupported));
  if (onlyTest) return Status::Success;
  const Status status = RecordOpen(*installed, {agent, controller, attributes, 1});
  if (status != Status::AccessDenied) *interface = installed->Interface;
  return status;
}

Status GetInterface(Handle handle, const Guid* protocol, void** interface) {
  return OpenProtocol(handle, protocol, interface, nullptr, nullptr, uefi::OpenAttribute::ByHandleProtocol);
}

Status CloseProtocol(Handle handle, const Guid* protocol, Handle agent, Handle controller) {
  const size_t closed = std::erase_if(TRY(Require(handle, protocol, Status::NotFound))->Opens, [&](const auto& open) {
    return open.AgentHandle == agent && open.ControllerHandle == controller;
  });
  return closed != 0 ? Status::Success : Status::NotFound;
}

template <typename T>
Status HandOver(const std::vector<T>& items, T** block, size_t* count) {
  if (block == nullptr || count == nullptr) return Status::InvalidParameter;
  TRY(CopyToPool(BytesOfAll(items), block));
  *count = items.size();
  return Status::Success;
}

Status OpenProtocolInformation(Handle handle, const Guid* protocol, uefi::OpenProtocolRecord** records, size_t* count) {
  const auto installed = Require(handle, protocol, Status::NotFound);
  return installed ? HandOver((*installed)->Opens, records, count) : Status::NotFound;
}

Status ProtocolsPerHandle(Handle handle, const Guid*** protocols, size_t* count) {
  std::vector<const Guid*> found;
  for (const Installed& installed : gDatabase.Interfaces) {
    if (installed.Owner == handle) found.push_back(&installed.Protocol);
  }
  return found.empty() ? Status::InvalidParameter : HandOver(found, protocols, count);
}

Status RegisterProtocolNotify(const Guid* protocol, EventHandle event, void** registration) {
  if (protocol == nullptr || event == nullptr || registration == nullptr) return Status::InvalidParameter;
  *registration = &gDatabase.Registrations.emplace_back(*protocol, event);
  return Status::Success;
}

// A registration is shown each interface once, those from before it too.
const Installed* NextUnseen(const Registration& registration) {
  return FindIf(gDatabase.Interfaces, [&](const Installed& it) {
    return it.Protocol == registration.Protocol && it.Number > registration.LastSeen;
  });
}

const Installed* TakeUnseen(void* key) {
  auto& registration = *static_cast<Registration*>(key);
  const Installed* next = NextUnseen(registration);
  if (next != nullptr) registration.LastSeen = next->Number;
  return next;
}

Result<std::vector<Handle>> Search(uefi::SearchType search, const Guid* protocol, void* key) {
  RequireTpl(Tpl::Notify, "LocateHandle");
  std::vector<Handle> handles;
  if (search == uefi::SearchType::ByRegisterNotify) {
    if (key == nullptr) return Status::InvalidParameter;
    if (const Installed* next = NextUnseen(*static_cast<Registration*>(key))) handles.push_back(next->Owner);
  } else {
    const bool all = search == uefi::SearchType::AllHandles;
    if (!all && protocol == nullptr) return Status::InvalidParameter;
    for (const Installed& it : gDatabase.Interfaces) {
      if (all ? std::ranges::count(handles, it.Owner) == 0 : it.Protocol == *protocol) handles.push_back(it.Owner);
    }
  }
  if (handles.empty()) return Status::NotFound;
  return handles;
}

Status LocateHandle(uefi::SearchType search, const Guid* protocol, void* key, size_t* size, Handle* handles) {
  const auto found = TRY(Search(search, protocol, key));
  TRY(CopyOut(BytesOfAll(found), size, handles));
  if (search == uefi::SearchType::ByRegisterNotify) TakeUnseen(key);
  return Status::Success;
}

Status LocateHandleBuffer(uefi::SearchType search, const Guid* protocol, void* key, size_t* count, Handle** handles) {
  if (count == nullptr || handles == nullptr) return Status::InvalidParameter;
  *count = 0;
  *handles = nullptr;
  const auto found = TRY(Search(search, protocol, key));
  TRY(HandOver(found, handles, count));
  if (search == uefi::SearchType::ByRegisterNotify) TakeUnseen(key);
  return Status::Success;
}

Status LocateInterface(const Guid* protocol, void* registration, void** interface) {
  RequireTpl(Tpl::Notify, "LocateProtocol");
  if (protocol == nullptr || interface == nullptr) return Status::InvalidParameter;
  const Installed* found = registration != nullptr ? TakeUnseen(registration) : NextUnseen({*protocol});
  *interface = found != nullptr ? found->Interface : nullptr;
  return found != nullptr ? Status::Success : Status::NotFound;
}

Status LocateByPath(const Guid* protocol, const uefi::DevicePathNode** path, Handle* device) {
  if (path == nullptr || *path == nullptr || device == nullptr) return Status::InvalidParameter;
  const DevicePath wanted{*path};
  const auto candidates = TRY(Search(uefi::SearchType::ByProtocol, protocol, nullptr));
  std::optional<size_t> longest;
  for (const Handle candidate : candidates) {
    const auto* own = HandleProtocol<uefi::DevicePathNode>(candidate);
    if (own == nullptr) continue;
    const DevicePath start{own};
    if (!wanted.StartsWith(start) || start.WithoutEnd().size() <= longest) continue;
    longest = start.WithoutEnd().size();
    *device = candidate;
  }
  if (!longest) return Status::NotFound;
  *path = reinterpret_cast<const uefi::DevicePathNode*>(reinterpret_cast<const uint8_t*>(*path) + *longest);
  return Status::Success;
}

Status ConnectController(Handle controller, const Handle*, const uefi::DevicePathNode*, bool) {
  RequireTpl(Tpl::Callback, "ConnectController");
  if (!Exists(controller)) return Status::InvalidParameter;
  gDatabase.Connected.push_back(controller);
  return Status::NotFound;  // No driver was left to start.
}

Status DisconnectController(Handle controller, Handle, Handle) {
  return Exists(controller) ? Status::Success : Status::InvalidParameter;
}

}  // namespace

Handle AddDevice(const DevicePath& path) {
  Handle handle = nullptr;
  InstallProtocol(handle, *gDatabase.Paths.emplace_back(path).Get());
  return handle;
}

const std::vector<Handle>& ConnectedControllers() { return gDatabase.Connected; }

void InstallHandles(uefi::BootServices& services) {
  gDatabase = {};
  services.InstallProtocolInterface = Install;
  services.ReinstallProtocolInterface = Reinstall;
  services.UninstallProtocolInterface = Uninstall;
  services.InstallMultipleProtocolInterfaces = InstallMultiple;
  services.UninstallMultipleProtocolInterfaces = UninstallMultiple;
  services.HandleProtocol = GetInterface;
  services.OpenProtocol = OpenProtocol;
  services.CloseProtocol = CloseProtocol;
  services.OpenProtocolInformation = OpenProtocolInformation;
  services.ProtocolsPerHandle = ProtocolsPerHandle;
  services.RegisterProtocolNotify = RegisterProtocolNotify;
  services.LocateHandle = LocateHandle;
  services.LocateHandleBuffer = LocateHandleBuffer;
  services.LocateProtocol = LocateInterface;
  services.LocateDevicePath = LocateByPath;
  services.ConnectController = ConnectController;
  services.DisconnectController = DisconnectController;
}

}  // namespace tavrel::sim
