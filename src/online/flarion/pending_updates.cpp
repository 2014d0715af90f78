#include "online/flarion/pending_updates.h"

#include "base/format.h"
#include "base/protocol.h"
#include "base/scope.h"
#include "base/variable.h"
#include "base/volumes.h"
#include "core/hii/strings.h"
#include "online/flarion/flash_hardware.h"
#include "online/flarion/flashing.h"
#include "online/flarion/rom_files.h"
#include "resources/string_ids.h"
#include "uefi/hob.h"
#include "ui/feature_page.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

constexpr VariableName RequestVariable{UtilityRequestName, FlarionVariableGuid};
constexpr VariableName MeStepVariable{u"MeReFlash", FlarionVariableGuid};
constexpr VariableName MeStepFileVariable{u"SelRomFile", FlarionVariableGuid};
// The device path of the volume that a saved file is on.
constexpr VariableName MeStepVolumeVariable{u"SelRomVolume", FlarionVariableGuid};
constexpr VariableName WholePartUnlockedVariable{u"FlashEntireROM", FlarionVariableGuid};

Status Store(const VariableName& variable, ByteSpan value) {
  return SetVariable(variable, uefi::VariableAttribute::Persistent, value);
}

[[noreturn]] void ResetWithMeRegionUnlocked() {
  SetSioGpioBeforeReflashReset();
  ColdResetSystem();
}

// The list is the firmware's own, and nothing but its last block says where it ends.
const uint8_t* FindRecoveryImage() {
  using namespace uefi;
  const auto* at = static_cast<const uint8_t*>(GetSystemConfigurationTable(HobListGuid));
  if (at == nullptr) return nullptr;
  const BootMode mode = ReadPadded<HandOffHob>({at, sizeof(HandOffHob)}).Mode;
  if (mode != BootMode::Recovery && mode != BootMode::FlashUpdate) return nullptr;

  for (;;) {
    const auto header = ReadPadded<HobHeader>({at, sizeof(HobHeader)});
    if (header.Type == HobType::EndOfList || header.Length < sizeof(header)) return nullptr;
    const ByteSpan block{at, header.Length};
    if (header.Type == HobType::GuidExtension && ReadPadded<GuidHob>(block).Name == RecoveryImageHobGuid) {
      return ReadAt<const uint8_t*>(block, sizeof(GuidHob)).ValueOr(nullptr);
    }
    at += header.Length;
  }
}

Status FlashRecoveryImageFromHob() {
  const uint8_t* image = FindRecoveryImage();
  if (image == nullptr) return Status::NotFound;
  const FeatureScreen screen;
  return ProgramRecoveryImage({image, FlashSize});
}

Status ForgetUtilityRequest() {
  TRY(DeleteVariable(RequestVariable));
  return DeleteVariable(WholePartUnlockedVariable);
}

enum class MeReflashStep : uint8_t { FlashFile = 1, UpdateMeRegion = 4 };

// A step kept from before goes first, and the new one is written last, so that a write that fails halfway never
// leaves a step with another's path or volume.
Status ScheduleStep(MeReflashStep step, StringView path, ByteSpan volume = {}) {
  TRY(DeleteVariable(MeStepVariable));
  if (!volume.empty()) TRY(Store(MeStepVolumeVariable, volume));
  TRY(Store(MeStepFileVariable, BytesOfAll(path)));
  return Store(MeStepVariable, BytesOf(step));
}

// What else the request asks for is left for the next boot too.
Status RequestMeReflash(const UtilityRequest& request, MutableByteSpan record) {
  TRY(ScheduleStep(MeReflashStep::UpdateMeRegion, request.Path));
  Flags<UpdateFlag> rest = request.Options;
  rest.Clear(UpdateFlag::MeRegionFirst);
  TRY(WriteAt(record, offsetof(UtilityRequestHeader, UpdateFlags), rest));
  TRY(rest == Flags<UpdateFlag>{} ? DeleteVariable(RequestVariable) : Store(RequestVariable, record));
  ResetWithMeRegionUnlocked();
}

// It takes a reset to unlock the whole part.
Status UnlockWholePart() {
  if (GetVariableAlloc(WholePartUnlockedVariable)) return Status::Success;
  TRY(Store(WholePartUnlockedVariable, BytesOf(uint8_t{1})));
  ResetWithMeRegionUnlocked();
}

// The utility that asked cannot see what became of its request. A write that fails has shown its own box.
void TellRefusedRequest(StringView path, StringId reason) {
  const FeatureScreen screen;
  const String file = DescribeUnusableRomFile(path, reason).ValueOr(ProgramString(reason));
  const auto message = Format(ProgramString(Str::UtilityRequestRefused), file);
  // It comes up during POST, after a search of the volumes.
  std::ignore = ShowOutcomeBox(ProgramString(Str::Flarion), message ? message->View() : file.View());
}

Result<VerifiedImage> VerifyRequestedImage(StringView path, RomImage file) {
  auto image = VerifyImage(std::move(file));
  if (!image) TellRefusedRequest(path, DescribeVerifyFailure(image.Error()));
  return image;
}

// A request for a region falls through to the next flag, and last to the ordinary update, without a flash device.
Status Serve(const UtilityRequest& request, RomImage file, MutableByteSpan record) {
  const bool wholePart = request.Options.Has(UpdateFlag::WholePart);
  const bool firmwareOnly = request.Options.Has(UpdateFlag::FirmwareRegionOnly);
  if (wholePart || firmwareOnly) file.KeepEnd();
  if (!firmwareOnly) TRY(file.Versions());

  const FeatureScreen screen;
  const VerifiedImage image = TRY(VerifyRequestedImage(request.Path, std::move(file)));
  auto* device = LocateProtocol<FlashDeviceProtocol>();
  if (wholePart) TRY(UnlockWholePart());
  if (request.Options.Has(UpdateFlag::MeRegionFirst) && !(wholePart && device != nullptr)) {
    return RequestMeReflash(request, record);
  }

  TRY(ForgetUtilityRequest());
  if (device != nullptr && wholePart) return ProgramRegion(image, 0, FlashSize, *device);
  if (device != nullptr && firmwareOnly) return ProgramRegion(image, MeRegionSize, FlashSize - MeRegionSize, *device);
  TRY(image.Versions());
  return ProgramFirmwareImage(image, {Str::Flarion, request.Path.CString(), request.Options});
}

Result<String> PathOfPendingStep(MeReflashStep step) {
  if (TRY(GetVariable<MeReflashStep>(MeStepVariable)) != step) return Status::NotFound;
  return StringFromBytes(TRY(GetVariableAlloc(MeStepFileVariable)));
}

// The step goes first, so that no step is ever left without its file or volume.
Status ForgetPendingStep() {
  TRY(DeleteVariable(MeStepVariable));
  TRY(DeleteVariable(MeStepFileVariable));
  return DeleteVariable(MeStepVolumeVariable);
}

Status ServeOrTell(const UtilityRequest& request, MutableByteSpan record) {
  auto file = ReadRomFileFromMedia(request.Path, request.Options.Has(UpdateFlag::FirmwareRegionOnly)
                                                     ? WantedImage::OfAnyBoard
                                                     : WantedImage::OfThisBoard);
  if (!file) {
    TellRefusedRequest(request.Path, DescribeRomFileProblem(file.Error()));
    return file.Error();
  }
  return Serve(request, std::move(*file), record);
}

Status ProcessFlarionUtilityRequest() {
  auto record = GetVariableAlloc(RequestVariable);
  if (record.Error() == Status::NotFound) return Status::NotFound;
  if (const auto request = record ? UtilityRequest::Parse(*record) : record.Error()) {
    ServeOrTell(*request, *record);
  } else {
    const FeatureScreen screen;
    std::ignore = RunOutcomeBox({Str::Flarion, Str::UtilityRequestUnreadable});
  }
  // The request has failed, and takes its step for the engine with it. That step ends in a reset: into firmware that
  // may be half written, or into the same request again if it cannot be deleted.
  if (PathOfPendingStep(MeReflashStep::UpdateMeRegion)) ForgetPendingStep();
  return ForgetUtilityRequest();
}

// Stored by an earlier boot, so nothing in it is trusted: it must be one whole path, and name a volume that is here.
Result<Handle> FindStagedVolume() {
  const Buffer stored = TRY(GetVariableAlloc(MeStepVolumeVariable));
  const DevicePathView wanted = TRY(DevicePathView::Validate(stored));
  if (wanted.empty() || wanted.Bytes().size() != stored.size()) return Status::VolumeCorrupted;
  for (const Handle volume : TRY(ListVolumes())) {
    const auto path = DevicePathView::OfHandle(volume);
    if (path && *path == wanted) return volume;
  }
  return Status::NotFound;
}

// Each boot says so, until the file is back or the user gives the update up. A missing file may come back with its
// stick; one that is there and cannot be used will not, which the user needs to know before answering.
Status OfferToDropStep(StringView path, Status problem) {
  const StringId text =
      DescribeRomFileProblem(problem) == Str::RomFileMissing ? Str::StagedFileMissing : Str::StagedFileUnusable;
  const String question =
      TRY(Format(ProgramString(text), TRY(DescribeUnusableRomFile(path, DescribeRomFileProblem(problem)))));
  // It comes up during POST, after a search of the volumes.
  const auto answer =
      ShowMessageBox(ProgramString(Str::Netrova), question, MessageBoxType::YesNoDefaultNo, Opened::AfterWait);
  if (TRY(answer) != FirstButton) {
    return Status::NotFound;
  }
  return ForgetPendingStep();
}

// Only from the volume that the file was saved to: another may hold an older image of the same name.
Status ResumeFlashAfterMeUpdate() {
  const String path = TRY(PathOfPendingStep(MeReflashStep::FlashFile));
  const FeatureScreen screen;
  const auto volume = FindStagedVolume();
  auto file = volume ? ReadBoardRomFile(*volume, path) : volume.Error();
  if (!file) return OfferToDropStep(path, file.Error());
  TRY(ForgetPendingStep());
  TRY(CheckImageForBoard(*file));
  return ProgramFirmwareImage(TRY(VerifyRomFile(path, std::move(*file))), {Str::Flarion, path.CString()});
}

Status UpdateMeRegion() {
  const String path = TRY(PathOfPendingStep(MeReflashStep::UpdateMeRegion));
  TRY(ForgetPendingStep());
  auto read = ReadRomFileFromMedia(path, WantedImage::OfThisBoard);
  if (!read) {
    TellRefusedRequest(path, DescribeRomFileProblem(read.Error()));
    return read.Error();
  }
  const FeatureScreen screen;
  const VerifiedImage image = TRY(VerifyRequestedImage(path, std::move(*read)));
  return ProgramRegion(image, 0, MeRegionSize, *TRY(RequireProtocol<FlashDeviceProtocol>()));
}

constexpr std::array PendingUpdateHandlers{FlashRecoveryImageFromHob, ProcessFlarionUtilityRequest,
                                           ResumeFlashAfterMeUpdate, UpdateMeRegion};

}  // namespace

void FlarionHookInit() {
  auto* service = LocateProtocol<FlarionProtocol>();
  if (service == nullptr) return;
  BindFlashService(*service);
  const TplScope lowered{Tpl::Application};
  for (const auto handler : PendingUpdateHandlers) handler();
}

Status ScheduleFlashFromVolume(Handle volume, StringView path) {
  return ScheduleStep(MeReflashStep::FlashFile, path, TRY(DevicePathView::OfHandle(volume)).Bytes());
}

Result<UtilityRequest> UtilityRequest::Parse(ByteSpan record) {
  ByteReader in{record};
  const uint16_t flags = TRY(in.Read<UtilityRequestHeader>()).UpdateFlags;
  return UtilityRequest{Flags<UpdateFlag>::FromBits(flags), TRY(StringFromBytes(in.Rest()))};
}

}  // namespace tavrel
