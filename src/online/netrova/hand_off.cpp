#include "online/netrova/hand_off.h"

#include "base/file.h"
#include "base/volumes.h"
#include "core/hii/strings.h"
#include "online/flarion/flash_hardware.h"
#include "online/flarion/flashing.h"
#include "online/flarion/pending_updates.h"
#include "platform/hardware.h"
#include "resources/string_ids.h"
#include "ui/popups/busy_box.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

constexpr StringView SavedImagePath = u"\\M5027.ROM";

// Each follows the download, a check of the image or a write.
void Tell(StringId message) { std::ignore = RunOutcomeBox({Str::Netrova, message}); }

// In any operation mode but the normal one, its region can be written only after a reset.
bool EngineWantsReset() {
  constexpr PciFunction ManagementEngine{0, 22, 0};
  constexpr uint16_t StatusUpperHalf = 0x42;
  constexpr uint16_t OperationMode = 0xF;
  return (PciReadConfig16(ManagementEngine, StatusUpperHalf) & OperationMode) != 0;
}

Result<Handle> AskForUsbVolume() {
  for (;;) {
    if (const auto volume = FindUsbVolume()) return *volume;
    const MessageBoxRecord ask{Str::Netrova, Str::InsertUsbStorage};
    if (TRY(RunMessageBox(ask, MessageBoxType::OkCancel, Opened::AfterWait)) != FirstButton) {
      return Status::Aborted;
    }
  }
}

Status SaveImageToUsb(Handle volume, const VerifiedImage& image) {
  const auto box = BusyBox::Open(ProgramString(Str::Netrova), ProgramString(Str::CopyFiles), MessageBoxType::NoButtons);
  return WriteWholeFile(TRY(File::OpenVolume(volume)), SavedImagePath, image.Bytes());
}

// Returns only when it has failed.
Status StageOnUsbAndReset(Handle volume, const VerifiedImage& image) {
  TRY(SaveImageToUsb(volume, image));
  TRY(ScheduleFlashFromVolume(volume, SavedImagePath));
  Tell(Str::UpdateContinuesAfterReboot);
  SetSioGpioBeforeReflashReset();
  ColdResetSystem();
}

}  // namespace

Status FlashDownloadedImage(Buffer file) {
  auto unwrapped = RomImage::Unwrap(std::move(file));
  if (!unwrapped) {
    Tell(Str::NotThisBoardsImage);
    return unwrapped.Error();
  }
  TRY(CheckImageForBoard(*unwrapped));
  const VerifiedImage image = TRY(SecureFlashCheck(std::move(*unwrapped)));

  if (EngineWantsReset()) {
    StageOnUsbAndReset(TRY(AskForUsbVolume()), image);
    Tell(Str::SaveFileError);
  } else if (const auto volume = FindUsbVolume()) {
    SaveImageToUsb(*volume, image);  // Only a spare copy; the update does not need it.
  }
  return ProgramFirmwareImage(image, {.Title = Str::Netrova, .ImageName = u"Fetchwell"});
}

}  // namespace tavrel
