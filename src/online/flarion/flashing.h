// From an image in memory to the flash part. Every road to an update ends here, and tells the user what goes wrong.
#pragma once

#include "online/flarion/rom_image.h"
#include "protocols/flarion.h"

namespace tavrel {

// An image that the flash service has found authentic. Nothing else is programmed, or has its code run.
class VerifiedImage {
 public:
  // FlashSize of them.
  ByteSpan Bytes() const { return image_.Bytes(); }
  Result<ImageVersions> Versions() const { return image_.Versions(); }

 private:
  friend Result<VerifiedImage> VerifyImage(RomImage image);
  explicit VerifiedImage(RomImage image) : image_{std::move(image)} {}

  RomImage image_;
};

// Whether the image is for this board, and for firmware as old as the running one.
Status CheckImageForBoard(const RomImage& image);
// The flash service's check, told by the caller: Status::SecurityViolation when the service does not find the image
// authentic, Status::ProtocolError when there is no service to ask.
Result<VerifiedImage> VerifyImage(RomImage image);
// The sentence that says why VerifyImage refused an image.
StringId DescribeVerifyFailure(Status problem);
// VerifyImage, which tells a refusal in a box of its own.
Result<VerifiedImage> SecureFlashCheck(RomImage image);
// The box that names a firmware file which cannot be used, and says why.
void TellUnusableRomFile(StringView path, StringId reason);
// SecureFlashCheck for an image read from a file: the box names the file.
Result<VerifiedImage> VerifyRomFile(StringView path, RomImage image);

// What the flash service is told about an update.
struct UpdateJob {
  StringId Title;
  const char16_t* ImageName;
  Flags<UpdateFlag> Options;
};

// Each of these resets the machine when it has succeeded, and otherwise returns with the keyboard on.
Status ProgramFirmwareImage(const VerifiedImage& image, const UpdateJob& job);
Status ProgramRegion(const VerifiedImage& image, size_t offset, size_t size, FlashDeviceProtocol& device);
// An image that an earlier phase has left in memory, FlashSize long. It is checked as an image from a file is, but
// an older one than the running firmware may be written.
Status ProgramRecoveryImage(ByteSpan image);

// Gives the service our boxes and our road from a file.
void BindFlashService(FlarionProtocol& service);

}  // namespace tavrel
