#include "post/boot/health_repair.h"

#include "base/protocol.h"
#include "uefi/driver_health.h"

namespace tavrel {
namespace {

using uefi::DriverHealth;
using uefi::HealthStatus;

bool IsManaging(const uefi::OpenProtocolRecord& user) {
  return (user.Attributes & (uefi::OpenAttribute::ByDriver | uefi::OpenAttribute::ByChildController)) != 0;
}

// The drivers that hold one of the handle's protocols, and the children that they have made of it.
Result<List<uefi::OpenProtocolRecord>> ManagersOf(Handle handle) {
  List<uefi::OpenProtocolRecord> users;
  for (const Guid* protocol : ProtocolsPerHandle(handle)) TRY(users.AppendAll(UsersOf(handle, *protocol)));
  users.RemoveIf([](const auto& user) { return !IsManaging(user); });
  return users;
}

// Whether the handle's managers, or theirs in turn, lead to the controller.
Result<bool> IsHandleLinkedToController(Handle handle, Handle controller) {
  auto reached = TRY(List<Handle>::CopyOf({&handle, 1}));
  for (size_t next = 0; next < reached.size(); ++next) {
    for (const auto& user : TRY(ManagersOf(reached[next]))) {
      if (user.AgentHandle == controller || user.ControllerHandle == controller) return true;
      if (std::ranges::count(reached, user.AgentHandle) == 0) TRY(reached.Append(user.AgentHandle));
    }
  }
  return false;
}

// Driver Health lies on a driver's own handle, and the driver shows as an agent on the controller's. One that has put
// it on the controller, or above it, is found by the links from there.
Result<bool> Manages(Handle driver, Handle controller) {
  const auto managers = TRY(ManagersOf(controller));
  if (std::ranges::count(managers, driver, &uefi::OpenProtocolRecord::AgentHandle) != 0) return true;
  return IsHandleLinkedToController(driver, controller);
}

Result<HealthStatus> AskHealth(DriverHealth& health, Handle controller) {
  HealthStatus status = HealthStatus::Failed;
  HiiHandle form = nullptr;
  TRY(health.GetHealthStatus(&health, controller, nullptr, &status, nullptr, &form));
  return status;
}

Status Heal(Handle driver, Handle controller) {
  auto* health = TRY(RequireProtocol<DriverHealth>(driver));
  if (TRY(AskHealth(*health, controller)) == HealthStatus::RepairRequired) {
    TRY(health->Repair(health, controller, nullptr, nullptr));
  }
  return TRY(AskHealth(*health, controller)) == HealthStatus::Healthy ? Status::Success : Status::Unsupported;
}

}  // namespace

Status RepairBootDeviceHealth(DevicePathView path) {
  const Handle controller = TRY(LocateDevicePath(uefi::DevicePathNode::Id, path)).Device;
  for (const Handle driver : LocateHandles(DriverHealth::Id).ValueOr({})) {
    if (TRY(Manages(driver, controller)) && !IsError(Heal(driver, controller))) return Status::Success;
  }
  return Status::Unsupported;
}

}  // namespace tavrel
