#include "refboard/drives/mirror.h"

#include "base/protocol.h"
#include "refboard/form_ids.h"
#include "refboard/forms/forms.h"
#include "refboard/log.h"
#include "refboard/scenario.h"
#include "uefi/component_name.h"
#include "uefi/driver_health.h"

namespace tavrel::refboard {
namespace {

using uefi::HealthStatus;

// A handle exists only while it carries a protocol.
struct MirrorPart {
  static constexpr Guid Id = "6B1D52C7-0E93-4A48-B7F1-39C8A4E25D60"_guid;
};
constexpr MirrorPart Part;

Handle gController;
Handle gMirror;
HealthStatus gMirrorHealth;

HealthStatus HealthOfScenario() {
  constexpr std::pair<AsciiView, HealthStatus> Names[] = {{"repair", HealthStatus::RepairRequired},
                                                          {"failed", HealthStatus::Failed},
                                                          {"reconnect", HealthStatus::ReconnectRequired},
                                                          {"reboot", HealthStatus::RebootRequired}};
  const auto* named = FindIf(Names, [](const auto& row) { return row.first == ScenarioText("mirror.health"); });
  return named != nullptr ? named->second : HealthStatus::Healthy;
}

bool IsOurs(Handle controller, Handle child) { return controller == gController && (!child || child == gMirror); }

Result<uefi::HealthMessage*> Report() {
  const StringId text = gMirrorHealth == HealthStatus::Healthy ? Message::ArrayInStep : Message::ArrayLost;
  const uefi::HealthMessage messages[] = {{FormsHandle(), text}, {}};
  return TRY(List<uefi::HealthMessage>::CopyOf(messages)).Release();
}

Status GetHealthStatus(uefi::DriverHealth*, Handle controller, Handle child, HealthStatus* health,
                       uefi::HealthMessage** messages, HiiHandle* form) {
  if (controller != nullptr && !IsOurs(controller, child)) return Status::Unsupported;
  *health = controller == nullptr || child != nullptr ? gMirrorHealth : HealthStatus::Healthy;
  if (form != nullptr) *form = nullptr;
  if (messages != nullptr) *messages = child != nullptr ? TRY(Report()) : nullptr;
  return Status::Success;
}

Status Repair(uefi::DriverHealth*, Handle controller, Handle child, uefi::DriverHealth::RepairNotify) {
  if (!IsOurs(controller, child) || gMirrorHealth != HealthStatus::RepairRequired) return Status::Unsupported;
  gMirrorHealth = HealthStatus::Healthy;
  Log("the mirror is rebuilt");
  return Status::Success;
}

Status GetDriverName(uefi::ComponentName2*, const char*, const char16_t** name) {
  *name = u"RAID Driver";
  return Status::Success;
}

Status GetControllerName(uefi::ComponentName2*, Handle controller, Handle child, const char*, const char16_t** name) {
  if (!IsOurs(controller, child)) return Status::Unsupported;
  *name = child != nullptr ? u"RAID 1 Volume" : u"RAID Controller";
  return Status::Success;
}

constexpr uefi::DriverHealth Health{GetHealthStatus, Repair};
constexpr uefi::ComponentName2 Names{{GetDriverName, GetControllerName, "en-US"}};

Status PublishHealthDriverCount() {
  const auto count = static_cast<uint16_t>(TRY(LocateHandles(uefi::DriverHealth::Id)).size());
  return SetVariable(Stored::DriverHealthCount, uefi::VariableAttribute::BootService, BytesOf(count));
}

}  // namespace

Status StartDriveMirror() {
  gMirrorHealth = HealthOfScenario();
  TRY(InstallProtocol(gController, Part));
  TRY(InstallProtocol(gMirror, Part));
  Handle driver = nullptr;
  TRY(InstallProtocol(driver, Names));
  TRY(InstallProtocol(driver, Health));
  return PublishHealthDriverCount();
}

}  // namespace tavrel::refboard
