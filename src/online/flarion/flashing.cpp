#include "online/flarion/flashing.h"

#include "base/debug.h"
#include "base/firmware_volume.h"
#include "base/format.h"
#include "base/protocol.h"
#include "core/hii/strings.h"
#include "online/flarion/file_update.h"
#include "online/flarion/flash_hardware.h"
#include "online/flarion/memory_volume.h"
#include "online/flarion/rom_files.h"
#include "post/post_boxes.h"
#include "resources/string_ids.h"
#include "ui/graphics_session.h"
#include "ui/popups/progress_box.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

constexpr int MostAttempts = 3;
constexpr uint32_t FullProgress = 100;

constinit Owned<ProgressBox> gFlarionProgressBox;

StringId WarningText(FlashWarning warning) {
  if (warning == FlashWarning::Steadra) return Str::ProcessingSteadra;
  return warning == FlashWarning::ManagementEngine ? Str::DoNotPowerOffMe : Str::DoNotPowerOff;
}

Status OpenFlarionProgressBox(const char16_t* title, const char16_t* message, FlashWarning warning) {
  const String standard = warning != FlashWarning::None ? ProgramString(WarningText(warning)) : String{};
  gFlarionProgressBox.reset();
  gFlarionProgressBox =
      TRY(ProgressBox::Open(title != nullptr ? title : u"", message != nullptr ? message : standard.View()));
  return Status::Success;
}

void UpdateFlarionProgress(uint32_t percent) {
  if (gFlarionProgressBox) gFlarionProgressBox->Update(FullProgress, percent);
}

char16_t* GetStringForService(HiiHandle hii, StringId id) { return GetHiiStringSafe(hii, id).Release(); }

void Tell(StringId title, StringView message) {
  gFlarionProgressBox.reset();
  std::ignore = ShowOutcomeBox(ProgramString(title), message);
}

Status ReportFailure(StringId title, Status status) {
  Tell(title, Format(ProgramString(Str::ProgrammingFailed), status).ValueOr({}));
  return status;
}

// Lends the service its description of an update.
class [[nodiscard]] DescribedJob : Pinned {
 public:
  DescribedJob(FlarionProtocol& service, const uint8_t* image, const UpdateJob& job)
      : service_{service}, title_{ProgramString(job.Title)} {
    service.Image = image;
    service.Title = title_.CString();
    service.ImageName = job.ImageName;
    service.UpdateFlags = job.Options;
  }
  ~DescribedJob() {
    service_.Image = nullptr;
    service_.Title = service_.ImageName = nullptr;
  }

 private:
  FlarionProtocol& service_;
  String title_;
};

// A newer image may know better how it is to be written. An older one's driver is not trusted with a newer board.
Result<Handle> LoadOwnFlashDriver(const FlarionProtocol& service, const VerifiedImage& image) {
  const ImageVersions versions = TRY(image.Versions());
  if (!versions.AcceptsRunningFirmware() || versions.Own.Rank() < GetCurrentFirmwareVersion().Rank()) {
    return Status::IncompatibleVersion;
  }
  const Handle volume = TRY(InstallMemoryFvb(image.Bytes().subspan(FlashDriverVolumeOffset)));
  const Buffer code =
      TRY(ReadSection(*TRY(RequireProtocol<uefi::FirmwareVolume2>(volume)), FlashDriverFile, uefi::SectionType::Pe32));
  Handle driver = nullptr;
  TRY(gBS->LoadImage(false, service.ServiceImage, nullptr, code.data(), code.size(), &driver));
  return driver;
}

Status AttemptProgramming(const FlarionProtocol& service, const VerifiedImage& image) {
  const auto ownDriver = LoadOwnFlashDriver(service, image);
  if (ownDriver && !IsError(gBS->StartImage(*ownDriver, nullptr, nullptr))) return Status::Success;

  Status status = service.ProgramImage();
  for (int attempts = 1; IsError(status) && attempts < MostAttempts; ++attempts) {
    EnableKeyboard(true);
    Tell(Str::Flarion, ProgramString(Str::VerifyError));
    EnableKeyboard(false);
    status = service.ProgramImage();
  }
  return status;
}

Result<ImageVersions> CheckBoardOfImage(const RomImage& image, StringId title) {
  auto versions = image.Versions();
  if (!versions) Tell(title, ProgramString(Str::NotThisBoardsImage));
  return versions;
}

}  // namespace

Status CheckImageForBoard(const RomImage& image) {
  const auto versions = TRY(CheckBoardOfImage(image, Str::Flarion));
  if (versions.AcceptsRunningFirmware()) return Status::Success;
  const FirmwareVersion running = GetCurrentFirmwareVersion();
  const FirmwareVersion minimum = versions.Minimum;
  Tell(Str::Flarion,
       Format(ProgramString(Str::VersionTooOld), running.Major(), running.Minor(), minimum.Major(), minimum.Minor())
           .ValueOr({}));
  return Status::IncompatibleVersion;
}

Result<VerifiedImage> VerifyImage(RomImage image) {
  const auto* service = LocateProtocol<FlarionProtocol>();
  if (service == nullptr) return Status::ProtocolError;

  const uint8_t* start = image.Bytes().data();
  uint64_t scratch = 0;
  Status status = image.Bytes().size() == FlashSize ? service->VerifyImage(&start, &scratch) : Status::BadBufferSize;
  if (!IsError(status)) status = image.MoveTo(start);
  if (!IsError(status)) return VerifiedImage{std::move(image)};
  DebugPrint(DebugLevel::Error, "flarion: the image is refused: %r\n", status);
  return Status::SecurityViolation;
}

StringId DescribeVerifyFailure(Status problem) {
  return problem == Status::ProtocolError ? Str::NoFlashService : Str::SecureFlashCheckFailed;
}

Result<VerifiedImage> SecureFlashCheck(RomImage image) {
  auto verified = VerifyImage(std::move(image));
  if (!verified) Tell(Str::Flarion, ProgramString(DescribeVerifyFailure(verified.Error())));
  return verified;
}

void TellUnusableRomFile(StringView path, StringId reason) {
  Tell(Str::Flarion, DescribeUnusableRomFile(path, reason).ValueOr(ProgramString(reason)));
}

Result<VerifiedImage> VerifyRomFile(StringView path, RomImage image) {
  auto verified = VerifyImage(std::move(image));
  if (!verified) TellUnusableRomFile(path, DescribeVerifyFailure(verified.Error()));
  return verified;
}

Status ProgramFirmwareImage(const VerifiedImage& image, const UpdateJob& job) {
  FlarionProtocol& service = *TRY(RequireProtocol<FlarionProtocol>());
  const DescribedJob described{service, image.Bytes().data(), job};
  const Status status = AttemptProgramming(service, image);
  EnableKeyboard(true);
  StartPointerOnScreen();
  if (IsError(status)) return ReportFailure(job.Title, status);
  if (!job.Options.Has(UpdateFlag::Quiet)) Tell(job.Title, ProgramString(Str::ProgrammingSuccess));
  ColdResetSystem();
}

Status ProgramRegion(const VerifiedImage& image, size_t offset, size_t size, FlashDeviceProtocol& device) {
  const FlarionProtocol& service = *TRY(RequireProtocol<FlarionProtocol>());
  const bool isMeRegion = offset + size <= MeRegionSize;
  const StringId title = isMeRegion ? Str::MeUpdate : Str::Flarion;
  OpenFlarionProgressBox(ProgramString(title).CString(), nullptr,
                         isMeRegion ? FlashWarning::ManagementEngine : FlashWarning::Firmware);

  const size_t blocks = size / FlashBlockSize;
  uint64_t done = 0;
  QuiesceBeforeFlashWrite();
  const Status status =
      service.ProgramRange(&device, &image.Bytes()[offset], blocks, FlashAddress + offset, &done, blocks);
  ResumeAfterFlashWrite();
  if (IsError(status)) return ReportFailure(title, status);
  ColdResetSystem();
}

Status ProgramRecoveryImage(ByteSpan image) {
  // What is checked must be what is written, so the check and the service see a copy that nobody else can change.
  auto copy = Buffer::CopyOf(image);
  if (!copy) return ReportFailure(Str::RecoveryUefi, copy.Error());
  auto unwrapped = RomImage::Unwrap(std::move(*copy));
  if (!unwrapped) {
    Tell(Str::RecoveryUefi, ProgramString(Str::RecoveryImageUnusable));
    return unwrapped.Error();
  }
  RomImage file = std::move(*unwrapped);
  TRY(CheckBoardOfImage(file, Str::RecoveryUefi));
  const VerifiedImage verified = TRY(SecureFlashCheck(std::move(file)));

  FlarionProtocol& service = *TRY(RequireProtocol<FlarionProtocol>());
  const DescribedJob described{service, verified.Bytes().data(), {.Title = Str::RecoveryUefi}};
  const Status status = service.ProgramImage();
  if (!IsError(status)) ColdResetSystem();
  EnableKeyboard(true);
  return ReportFailure(Str::RecoveryUefi, status);
}

void BindFlashService(FlarionProtocol& service) {
  service.RunFileUpdate = [](uint8_t) { return RunFlarionFileUpdate(); };
  service.Reserved1 = nullptr;
  service.ShowMessageBox = DisplayPostMsgBox;
  service.OpenProgressBox = OpenFlarionProgressBox;
  service.UpdateProgress = UpdateFlarionProgress;
  service.GetString = GetStringForService;
}

}  // namespace tavrel
