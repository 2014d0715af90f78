#include "base/image_machine.h"

namespace tavrel {
namespace {

constexpr uint16_t DosSignature = 0x5A4D;  // "MZ"
constexpr uint16_t TeSignature = 0x5A56;   // "VZ"
constexpr uint32_t PeSignature = 0x4550;   // "PE\0\0"
constexpr size_t PeHeaderOffsetAt = 0x3C;

}  // namespace

Result<uefi::ImageMachine> ReadImageMachine(ByteSpan image) {
  ByteReader in{image};
  const uint16_t signature = TRY(in.U16());
  if (signature == TeSignature) return uefi::ImageMachine{TRY(in.U16())};
  if (signature != DosSignature) return Status::Unsupported;
  TRY(in.Seek(TRY(ReadAt<uint32_t>(image, PeHeaderOffsetAt))));
  if (TRY(in.U32()) != PeSignature) return Status::Unsupported;
  return uefi::ImageMachine{TRY(in.U16())};
}

bool CanRunOnThisMachine(uefi::ImageMachine machine) {
  return machine == uefi::NativeMachine || machine == uefi::ImageMachine::Ebc;
}

}  // namespace tavrel
