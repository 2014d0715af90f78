#include "online/flarion/file_update.h"

#include "core/hii/strings.h"
#include "core/post_state.h"
#include "online/flarion/file_list_dialog.h"
#include "online/flarion/flashing.h"
#include "online/flarion/rom_files.h"
#include "post/keys/board_keys.h"
#include "post/security/login.h"
#include "resources/string_ids.h"
#include "uefi/simple_text_input.h"
#include "ui/feature_page.h"
#include "ui/popups/show_message.h"

namespace tavrel {
namespace {

// The file is read and checked anew: the medium may have been changed since the scan.
Status FlashSelectedRomFile(const RomFile& file) {
  auto image = ReadBoardRomFile(file.Volume, file.Path);
  if (!image) {
    TellUnusableRomFile(file.Path, DescribeRomFileProblem(image.Error()));
    return image.Error();
  }
  TRY(CheckImageForBoard(*image));
  return ProgramFirmwareImage(TRY(VerifyRomFile(file.Path, std::move(*image))), {Str::Flarion, file.Path.CString()});
}

Status ChooseAndFlash() {
  for (;;) {
    const auto files = ScanRomFiles();
    if (!files) {
      const StringId reason = files.Error() == Status::NoMedia ? Str::NoSupportedDevice : Str::NoImageFile;
      return RunOutcomeBox({Str::Flarion, reason}).Error();
    }
    const FileListOutcome outcome = TRY(RunFileListDialog(*files));
    if (outcome.What == FileListOutcome::Update) return FlashSelectedRomFile((*files)[outcome.File]);
    gEnterSetup = outcome.What == FileListOutcome::EnterSetup;
    if (outcome.What != FileListOutcome::Rescan) return Status::Success;
  }
}

void FlarionHotkeyAction() {
  gPostStatus = PostStatus::BootMenu;
  CheckBootPassword(PasswordDemand::Always);
  RunFlarionFileUpdate();
}

}  // namespace

Status RunFlarionFileUpdate() {
  const FeatureScreen screen;
  if (!IsError(screen.Started())) ChooseAndFlash();
  return Status::Success;
}

BootFlowHandler MatchFlarionHotkey(const ExtendedKeyRecord& key) {
  return uefi::ScanCode{key.ScanCode} == uefi::ScanCode::F6 ? FlarionHotkeyAction : nullptr;
}

}  // namespace tavrel
