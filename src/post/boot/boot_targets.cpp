#include "post/boot/boot_targets.h"

#include "base/format.h"
#include "base/protocol.h"
#include "base/scope.h"
#include "core/hooks/hooks.h"
#include "core/post_state.h"
#include "post/boot/launch.h"
#include "post/legacy/priorities.h"
#include "post/names/drive_names.h"
#include "post/road/boot_flow.h"
#include "uefi/firmware_volume2.h"
#include "uefi/simple_file_system.h"
#include "ui/popups/boot_failures.h"

namespace tavrel {
namespace {

constexpr VariableName BootCurrentVariable = GlobalVariable(u"BootCurrent");

constexpr VariableName BbsPopupCalledVariable{u"BbsPopupCalled", "B540A530-6978-4DA7-91CB-7207D764D262"_guid};
constexpr uint32_t BbsPopupCalledMark = 0x55AA'55AA;

Status LaunchOption(const BootOptionRecord& option) {
  // The image may run setup, which loads the records anew.
  const auto path = TRY(DevicePath::CopyOf(option.Path));
  const auto loadOptions = TRY(Buffer::CopyOf(option.OptionalData));
  // Kept before the launch, and without pool memory: the failure is told even when memory runs short.
  BootFailure failure;
  SetFieldText(failure.Device, GetBootOptionDisplayName(option));

  SetVariable(BootCurrentVariable, uefi::VariableAttribute::UntilReset, BytesOf(option.Number));
  const ScopeExit forget{[] { DeleteVariable(BootCurrentVariable); }};
  failure.Error = LaunchDevicePath(path, loadOptions, LaunchErrors::Reported);
  failure.Stage = LastLaunchStartedImage() ? BootStage::Running : BootStage::Loading;
  if (IsBootFailure(failure.Error) && gBootFlow != BootFlow::HandOver) NoteBootFailure(failure);
  return failure.Error;
}

// A volume without the file is passed over in silence; a file there that does not start is told as an option is, with
// the drive that it is on.
void NoteFileFailure(DevicePathView path, StringView file, Status error) {
  const bool started = LastLaunchStartedImage();
  if (!IsBootFailure(error) || (!started && error == Status::NotFound) || gBootFlow == BootFlow::HandOver) return;
  BootFailure failure{.Error = error, .Stage = started ? BootStage::Running : BootStage::Loading};
  SetFieldText(failure.Device, NameBootOptionDrive(path, file).ValueOr({}));
  NoteBootFailure(failure);
}

Status LaunchFromEachVolume(const Guid& protocol, DevicePathView file, StringView name) {
  Status status = Status::Unsupported;
  for (size_t index = 0; IsError(status); ++index) {
    // A launch can make volumes come and go.
    const auto volumes = LocateHandles(protocol);
    if (!volumes || index >= volumes->size()) break;
    const auto volume = DevicePathView::OfHandle((*volumes)[index]);
    if (!volume) continue;
    const DevicePath path = TRY(AppendDevicePath(*volume, file));
    status = LaunchDevicePath(path, {}, LaunchErrors::Silent);
    NoteFileFailure(path, name, status);
  }
  return status;
}

}  // namespace

Status BootOptionByNumber(uint16_t number) { return BootFirstOption({&number, 1}); }

Status BootFirstOption(std::span<const uint16_t> order) {
  const BootOptionRecord* option = FindBootOption(order.front());
  if (option == nullptr) return Status::NotFound;
  if (gBootFlow != BootFlow::HandOver) PrepareBbsPriorities(order);
  return LaunchOption(*option);
}

Status BootListEntry(size_t index, LegacyGroups groups) {
  CallHook(BootNowEntryHook);
  if (gBootOptions.empty()) return Status::NotFound;
  const auto entry = FindBootListEntry(index, groups, ListOrder::ByRecord);
  if (!entry) return groups == LegacyGroups::Expanded ? Status::OutOfResources : Status::NotFound;
  const auto device = groups == LegacyGroups::Expanded ? std::optional{entry->Device} : std::nullopt;
  if (entry->Option->IsLegacy() && IsError(SetLegacyBootPriorities(*entry->Option, device))) return Status::Unsupported;
  return LaunchOption(*entry->Option);
}

Status BootListedOption(size_t index) { return BootListEntry(index, LegacyGroups::Whole); }

Status SetBbsPopupCalled() {
  const Status status =
      SetVariable(BbsPopupCalledVariable, uefi::VariableAttribute::BootService, BytesOf(BbsPopupCalledMark));
  return gEnterSetup ? status : BootListEntry(gBootNowChoice, LegacyGroups::Expanded);
}

Status LaunchFvFile(const Guid& file) {
  const uefi::FirmwareFilePathNode node{.Name = file};
  const String name = TRY(Format(u"%g", file));
  return LaunchFromEachVolume(uefi::FirmwareVolume2::Id, TRY(DevicePath::FromNodes(BytesOf(node))), name);
}

Status LaunchFileFromFileSystems(StringView path) {
  return LaunchFromEachVolume(uefi::SimpleFileSystem::Id, TRY(BuildFileDevicePath(nullptr, path)), path);
}

}  // namespace tavrel
