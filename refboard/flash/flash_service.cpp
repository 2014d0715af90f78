#include "base/protocol.h"
#include "protocols/flarion.h"
#include "refboard/flash/flash.h"
#include "refboard/log.h"
#include "refboard/scenario.h"
#include "uefi/loaded_image.h"

namespace tavrel::refboard {
namespace {

constexpr size_t MicrosecondsPerBlock = 250;

MutableByteSpan gFlash;
uint64_t gFailuresLeft;
FlashDeviceProtocol gDevice;
constinit FlarionProtocol gService{};

// A real service checks a signature. Here the image's last four bytes stand for one: the CRC of all before them.
Status VerifyImage(const uint8_t** image, uint64_t*) {
  constexpr size_t SealOffset = FlashSize - sizeof(uint32_t);
  uint32_t crc = 0;
  TRY(gBS->CalculateCrc32(*image, SealOffset, &crc));
  const bool authentic =
      crc == TRY(ReadAt<uint32_t>({*image, FlashSize}, SealOffset)) && !ScenarioFlag("flash.refuses");
  Log("flash: image %a", authentic ? "verified" : "refused");
  return authentic ? Status::Success : Status::SecurityViolation;
}

// A write that fails gets halfway.
Status ProgramRange(FlashDeviceProtocol* device, const uint8_t* source, size_t blocks, uint64_t address,
                    uint64_t* blocksDone, size_t totalBlocks) {
  if (device != &gDevice || address < FlashAddress || totalBlocks == 0) return Status::InvalidParameter;
  TRY(Slice(gFlash, address - FlashAddress, blocks * FlashBlockSize));
  const bool fails = gFailuresLeft > 0;
  gFailuresLeft -= fails;
  Log("flash: writing %d blocks at %X", blocks, address);

  uint32_t shown = 0;
  for (size_t block = 0; block < (fails ? blocks / 2 : blocks); ++block) {
    const size_t offset = block * FlashBlockSize;
    CopyBytes(gFlash.subspan(address - FlashAddress + offset), {source + offset, FlashBlockSize});
    gBS->Stall(MicrosecondsPerBlock);
    const auto percent = static_cast<uint32_t>(++*blocksDone * 100 / totalBlocks);
    if (std::exchange(shown, percent) != percent) gService.UpdateProgress(percent);
  }
  Log("flash: %a", fails ? "failed" : "written");
  return fails ? Status::DeviceError : Status::Success;
}

Status ProgramImage() {
  Log("flash: the service takes \"%s\"", gService.ImageName != nullptr ? gService.ImageName : u"");
  gService.OpenProgressBox(gService.Title, nullptr, FlashWarning::Firmware);
  constexpr size_t Blocks = FlashSize / FlashBlockSize;
  uint64_t done = 0;
  return ProgramRange(&gDevice, gService.Image, Blocks, FlashAddress, &done, Blocks);
}

}  // namespace

void UseFlashPart(MutableByteSpan contents) { gFlash = contents; }

ByteSpan FlashPart() { return gFlash; }

Status StartFlashService() {
  gFailuresLeft = ScenarioNumber("flash.failures", 0);
  // Any image will do as the parent of an image's own driver.
  gService = {.ProgramRange = ProgramRange,
              .ProgramImage = ProgramImage,
              .VerifyImage = VerifyImage,
              .ServiceImage = TRY(LocateHandles(uefi::LoadedImage::Id))[0]};
  if (ScenarioFlag("flash.device", true)) TRY(InstallOnNewHandle(gDevice));
  return InstallOnNewHandle(gService);
}

}  // namespace tavrel::refboard
