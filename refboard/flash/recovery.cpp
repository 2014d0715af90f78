#include "base/file.h"
#include "base/volumes.h"
#include "protocols/flarion.h"
#include "refboard/flash/flash.h"
#include "refboard/scenario.h"
#include "uefi/hob.h"

namespace tavrel::refboard {
namespace {

using uefi::GuidHob;
using uefi::HobType;

struct RecoveryBlocks {
  uefi::HandOffHob HandOff{.Header = {HobType::HandOff, sizeof(HandOff)}, .Mode = uefi::BootMode::Recovery};
  GuidHob Recovery{{HobType::GuidExtension, sizeof(Recovery) + sizeof(Image)}, RecoveryImageHobGuid};
  const uint8_t* Image = nullptr;
  uefi::HobHeader End{HobType::EndOfList, sizeof(End)};
};

constinit RecoveryBlocks gBlocks;
constinit Buffer gImage;

Result<Buffer> ReadImage(Handle volume, StringView path) {
  return TRY(TRY(File::OpenVolume(volume)).Open(path)).ReadAll(FlashSize);
}

}  // namespace

Status StartRecovery() {
  const String path = TRY(Widen(ScenarioText("flash.recovery_image")));
  if (path.empty()) return Status::Success;
  for (const Handle volume : TRY(ListVolumes())) {
    if (gImage.empty()) gImage = ReadImage(volume, path).ValueOr({});
  }
  if (gImage.size() != FlashSize) return Status::NotFound;
  if (SameBytes(gImage, FlashPart())) return Status::Success;
  gBlocks.Image = gImage.data();
  return gBS->InstallConfigurationTable(&uefi::HobListGuid, &gBlocks);
}

}  // namespace tavrel::refboard
