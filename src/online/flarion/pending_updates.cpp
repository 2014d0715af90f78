#include "online/flarion/pending_updates.h"

#include "core/base/protocol.h"
#include "core/base/scope.h"
#include "core/base/variable.h"
#include "online/flarion/flash_hardware.h"
#include "online/flarion/flashing.h"
#include "online/flarion/rom_files.h"
#include "resources/string_ids.h"
#include "uefi/hob.h"
#include "ui/feature_page.h"

namespace tavrel {
namespace {

constexpr VariableName RequestVariable{UtilityRequestName, FlarionVariableGuid};
constexpr VariableName MeStepVariable{u"MeReFlash", FlarionVariableGuid};
constexpr VariableName MeStepFileVariable{u"SelRomFile", FlarionVariableGuid};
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
  return ProgramRecoveryImage(image);
}

Status ForgetUtilityRequest() {
  TRY(DeleteVariable(RequestVariable));
  return DeleteVariable(WholePartUnlockedVariable);
}

// What else the request asks for is left for the next boot too.
Status RequestMeReflash(const UtilityRequest& request, MutableByteSpan record) {
  TRY(ScheduleMeReflash(MeReflashStep::UpdateMeRegion, request.Path));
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

// A request for a region falls through to the next flag, and last to the ordinary update, without a flash device.
Status Serve(const UtilityRequest& request, MutableByteSpan record) {
  const bool wholePart = request.Options.Has(UpdateFlag::WholePart);
  const bool firmwareOnly = request.Options.Has(UpdateFlag::FirmwareRegionOnly);
  RomImage file =
      TRY(ReadRomFileFromMedia(request.Path, firmwareOnly ? WantedImage::OfAnyBoard : WantedImage::OfThisBoard));
  if (wholePart || firmwareOnly) file.KeepEnd();
  if (!firmwareOnly) TRY(file.Versions());

  const FeatureScreen screen;
  const VerifiedImage image = TRY(SecureFlashCheck(std::move(file)));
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

Status ForgetPendingStep() {
  TRY(DeleteVariable(MeStepVariable));
  return DeleteVariable(MeStepFileVariable);
}

Status ProcessFlarionUtilityRequest() {
  auto record = GetVariableAlloc(RequestVariable);
  if (record.Error() == Status::NotFound) return Status::NotFound;
  if (const auto request = record ? UtilityRequest::Parse(*record) : record.Error()) Serve(*request, *record);
  // The request has failed, and takes its step for the engine with it. That step ends in a reset: into firmware that
  // may be half written, or into the same request again if it cannot be deleted.
  if (PathOfPendingStep(MeReflashStep::UpdateMeRegion)) ForgetPendingStep();
  return ForgetUtilityRequest();
}

// The step waits for as long as the stick with its file is away.
Status ResumeFlashAfterMeUpdate() {
  const String path = TRY(PathOfPendingStep(MeReflashStep::FlashFile));
  RomImage file = TRY(ReadRomFileFromMedia(path, WantedImage::OfThisBoard));
  TRY(ForgetPendingStep());
  const FeatureScreen screen;
  TRY(CheckImageForBoard(file));
  return ProgramFirmwareImage(TRY(SecureFlashCheck(std::move(file))), {Str::Flarion, path.CString()});
}

Status UpdateMeRegion() {
  const String path = TRY(PathOfPendingStep(MeReflashStep::UpdateMeRegion));
  TRY(ForgetPendingStep());
  RomImage file = TRY(ReadRomFileFromMedia(path, WantedImage::OfThisBoard));
  const FeatureScreen screen;
  const VerifiedImage image = TRY(SecureFlashCheck(std::move(file)));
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

// The path comes first, so that a step is never left with an older one.
Status ScheduleMeReflash(MeReflashStep step, StringView path) {
  TRY(Store(MeStepFileVariable, BytesOfAll(path)));
  return Store(MeStepVariable, BytesOf(step));
}

Result<UtilityRequest> UtilityRequest::Parse(ByteSpan record) {
  ByteReader in{record};
  const uint16_t flags = TRY(in.Read<UtilityRequestHeader>()).UpdateFlags;
  return UtilityRequest{Flags<UpdateFlag>::FromBits(flags), TRY(StringFromBytes(in.Rest()))};
}

}  // namespace tavrel
