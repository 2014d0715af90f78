#include "core/dynamic/driver_health.h"

#include "base/device_names.h"
#include "base/format.h"
#include "base/protocol.h"
#include "core/hii/strings.h"
#include "core/setup_data/tables.h"
#include "protocols/post_manager.h"
#include "resources/string_ids.h"
#include "uefi/component_name.h"
#include "uefi/driver_health.h"

namespace tavrel {
namespace {

using uefi::DriverHealth;
using uefi::HealthStatus;

constexpr VariableName ControllerCountVariable{u"DrvHealthCtrlCnt", "58279C2D-FB19-466E-B42E-CD437016DC25"_guid};
constexpr size_t MostMessages = 15;

// By HealthStatus.
constexpr StringId HealthWords[] = {Str::Healthy,      Str::RepairRequired,    Str::ConfigurationRequired,
                                    Str::HealthFailed, Str::ReconnectRequired, Str::RebootRequired};

struct HealthControllerRecord {
  Handle Controller;
  Handle Child;  // Null for the controller itself.
  HealthStatus Health;
};

// Only its handle is kept: a driver can be unloaded while its list is on show.
Handle gChosenDriver;
constinit List<HealthControllerRecord> gControllers;

List<Handle> ListHealthDrivers() {
  auto drivers = LocateHandles(DriverHealth::Id).ValueOr({});
  drivers.RemoveIf([](Handle driver) { return HandleProtocol<DriverHealth>(driver) == nullptr; });
  return drivers;
}

Result<Handle> FindHealthDriver(size_t index) {
  const List<Handle> drivers = ListHealthDrivers();
  if (index >= drivers.size()) return Status::NotFound;
  return drivers[index];
}

Result<HealthStatus> AskHealth(DriverHealth& driver, Handle controller, Handle child) {
  auto health = HealthStatus::Healthy;
  TRY(driver.GetHealthStatus(&driver, controller, child, &health, nullptr, nullptr));
  return health;
}

Status EnumerateHealthControllers(size_t driverIndex) {
  gChosenDriver = TRY(FindHealthDriver(driverIndex));
  DriverHealth& driver = *TRY(RequireProtocol<DriverHealth>(gChosenDriver));
  const auto addIfManaged = [&](Handle controller, Handle child) {
    const auto health = AskHealth(driver, controller, child);
    return health ? gControllers.Append({controller, child, *health}) : Status::Success;
  };
  const List<Handle> handles = TRY(ListAllHandles());
  for (const Handle controller : handles) {
    TRY(addIfManaged(controller, nullptr));
    for (const Handle child : handles) TRY(addIfManaged(controller, child));
  }
  return Status::Success;
}

// In the driver's first language: its own name or, given one, a controller's.
Result<String> AskName(Handle driver, Handle controller = nullptr, Handle child = nullptr) {
  auto* names = TRY(RequireProtocol<uefi::ComponentName2>(driver));
  AsciiView languages = names->SupportedLanguages != nullptr ? names->SupportedLanguages : "";
  const AsciiString language = TRY(AsciiString::From(TakeUntil(languages, ';')));
  const char16_t* name = nullptr;
  TRY(controller == nullptr ? names->GetDriverName(names, language.CString(), &name)
                            : names->GetControllerName(names, controller, child, language.CString(), &name));
  return name != nullptr ? String::From(name) : Status::NotFound;
}

Result<String> NameDriver(Handle driver) {
  if (auto name = AskName(driver)) return name;
  if (const auto path = DevicePathView::OfHandle(driver)) return DevicePathToDisplayText(*path);
  return Format(u"Driver At Handle %x", reinterpret_cast<uintptr_t>(driver));
}

Result<String> NameController(const HealthControllerRecord& record) {
  if (auto name = AskName(gChosenDriver, record.Controller, record.Child)) return name;
  return Format(u"Controller %x Child %x", reinterpret_cast<uintptr_t>(record.Controller),
                reinterpret_cast<uintptr_t>(record.Child));
}

// A state that we have no word for is left out.
Result<String> WithHealthWord(String name, HealthStatus health) {
  const size_t index = std::to_underlying(health);
  if (index >= std::size(HealthWords)) return name;
  return Format(u"%s     %s", name, ProgramString(HealthWords[index]));
}

// Whether its first button was chosen.
bool ShowHealthBox(const String& message, MessageBoxType type) {
  const auto* post = LocateProtocol<PostManagerProtocol>();
  uint8_t button = 0;
  return post != nullptr &&
         !IsError(
             post->DisplayPostMsgBox(ProgramString(Str::DriverHealth).CString(), message.CString(), type, &button)) &&
         button == 0;
}

bool ConfirmTreatment(StringId question) { return ShowHealthBox(ProgramString(question), MessageBoxType::OkCancel); }

Status ShowHealthMessages(const uefi::HealthMessage* messages) {
  String text;
  for (size_t index = 0; messages != nullptr && index < MostMessages && messages[index].Hii != nullptr; ++index) {
    const auto line = HiiGetString(messages[index].Hii, messages[index].Text);
    if (line) TRY(text.Append(TRY(Format(u"%s\n", *line))));
  }
  if (!text.empty()) ShowHealthBox(text, MessageBoxType::Ok);
  return Status::Success;
}

// Shows what the driver has to say, and answers with the form that it wants filled in, if any.
HiiHandle HearDriver(DriverHealth& driver, const HealthControllerRecord& record) {
  auto health = HealthStatus::Healthy;
  uefi::HealthMessage* messages = nullptr;
  HiiHandle form = nullptr;
  if (IsError(driver.GetHealthStatus(&driver, record.Controller, record.Child, &health, &messages, &form)))
    return nullptr;
  ShowHealthMessages(Owned<uefi::HealthMessage>{messages}.get());
  return health == HealthStatus::ConfigurationRequired ? form : nullptr;
}

Status Repair(DriverHealth& driver, const HealthControllerRecord& record) {
  return driver.Repair(&driver, record.Controller, record.Child, nullptr);
}

void Reconnect(Handle controller) {
  gBS->DisconnectController(controller, nullptr, nullptr);
  gBS->ConnectController(controller, nullptr, nullptr, true);
}

void RepairAllAndReset(DriverHealth& driver) {
  for (const HealthControllerRecord& record : std::exchange(gControllers, {})) {
    if (record.Health == HealthStatus::RepairRequired) Repair(driver, record);
  }
  gRT->ResetSystem(uefi::ResetType::Cold, Status::Success, 0, nullptr);
}

// Answers with the form that is to be filled in, if any.
HiiHandle Treat(DriverHealth& driver, const HealthControllerRecord record) {
  switch (record.Health) {
    case HealthStatus::Healthy:
    case HealthStatus::ConfigurationRequired:
    case HealthStatus::Failed: return HearDriver(driver, record);
    case HealthStatus::RepairRequired: return IsError(Repair(driver, record)) ? nullptr : HearDriver(driver, record);
    case HealthStatus::ReconnectRequired:
      if (ConfirmTreatment(Str::ProceedWithReconnect)) Reconnect(record.Controller);
      break;
    case HealthStatus::RebootRequired:
      if (ConfirmTreatment(Str::ProceedWithReboot)) RepairAllAndReset(driver);
      break;
  }
  return nullptr;
}

}  // namespace

size_t CountHealthDrivers() { return ListHealthDrivers().size(); }

Result<String> GetDriverHealthName(size_t driver) {
  const Handle handle = TRY(FindHealthDriver(driver));
  const auto health = AskHealth(*TRY(RequireProtocol<DriverHealth>(handle)), nullptr, nullptr);
  return health ? WithHealthWord(TRY(NameDriver(handle)), *health) : NameDriver(handle);
}

Status SaveHealthControllerCount(size_t driver) {
  gControllers.Clear();
  const Status listed = EnumerateHealthControllers(driver);
  TRY(SetVariable(ControllerCountVariable, uefi::VariableAttribute::UntilReset,
                  BytesOf(uint64_t{gControllers.size()})));
  return listed;
}

size_t CountHealthControllers() { return gControllers.size(); }

Result<String> GetControllerHealthName(size_t controller) {
  if (controller >= gControllers.size()) return Status::NotFound;
  HealthControllerRecord& record = gControllers[controller];
  record.Health = TRY(AskHealth(*TRY(RequireProtocol<DriverHealth>(gChosenDriver)), record.Controller, record.Child));
  return WithHealthWord(TRY(NameController(record)), record.Health);
}

std::optional<PageNumber> ProcessHealthController(size_t controller, PageNumber listPage) {
  auto* driver = controller < gControllers.size() ? HandleProtocol<DriverHealth>(gChosenDriver) : nullptr;
  const HiiHandle form = driver != nullptr ? Treat(*driver, gControllers[controller]) : nullptr;
  PageRecord* page = form != nullptr ? FindTopPage(form) : nullptr;
  if (page == nullptr) return std::nullopt;
  page->Flags.Clear(PageFlag::Hidden);
  page->Parent = listPage;
  return page->Number;
}

}  // namespace tavrel
