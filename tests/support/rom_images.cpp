/*
 * Builds flash images in memory: a fill byte, an optional driver volume, an identity record and a
 * checksum in the last four bytes. The spec can make an image foreign or break its checksum, so
 * that tests can have images to be refused. Two wrappers put a finished image behind a capsule
 * header, or between leading filler and a trailer.
 */
#include "tests/support/rom_images.h"

#include <cstring>
#include <numeric>

#include "protocols/board_info.h"
#include "protocols/flarion.h"
#include "refboard/flash/flash.h"
#include "uefi/firmware_volume2.h"
#include "uefi/firmware_volume_block2.h"
#include "uefi/system_table.h"

namespace tavrel {
namespace {

// Of two blocks, with one file of one section.
void PutDriverVolume(MutableByteSpan at, const Bytes& code) {
  // Spans the fixed header and both block map entries, of which the zeroed second one ends the
  // map.
  constexpr uint16_t HeaderSize = 72;
  constexpr uint32_t FileHeaderSize = 24;
  const uint32_t sectionSize = sizeof(uint32_t) + code.size();
  const uefi::FirmwareVolumeHeader header{.Length = 2 * FlashBlockSize,
                                          .Signature = uefi::FirmwareVolumeHeader::ValidSignature,
                                          .Attributes = uefi::VolumeAttribute::ReadStatus,
                                          .HeaderLength = HeaderSize};
  Bytes volume = ToBytes(BytesOf(header));
  const auto add = [&](const auto&... fields) { (sim::Append(volume, BytesOf(fields)), ...); };
  add(uefi::BlockMapEntry{2, FlashBlockSize}, uefi::BlockMapEntry{});
  add(FlashDriverFile, uint16_t{}, uefi::FirmwareFileType::Driver, uint8_t{}, FileHeaderSize + sectionSize);
  // The low 24 bits hold the section's size and the top byte its type. For 100 bytes of code the
  // section counts 104 bytes, and the file 128 with its header.
  add(sectionSize | std::to_underlying(uefi::SectionType::Pe32) << 24);
  sim::Append(volume, code);
  // Fills the rest of both blocks with 0xFF, as erased flash reads.
  volume.resize(header.Length, 0xFF);
  CopyBytes(at, volume);
}

Bytes Concatenated(Bytes front, const Bytes& image) {
  front.insert(front.end(), image.begin(), image.end());
  return front;
}

}  // namespace

Bytes MakeRomImage(const RomSpec& spec) {
  Bytes image(FlashSize);
  // The fill differs with the minor version, so images of two versions differ throughout and not
  // just in their identity.
  std::memset(image.data(), spec.Minor, image.size());
  if (!spec.FlashDriver.empty()) PutDriverVolume(std::span{image}.subspan(FlashDriverVolumeOffset), spec.FlashDriver);

  FirmwareIdentity identity{.Signature = {'$', 'F', 'W', 'I', 'D', 'E', 'N', '$'},
                            .VersionLetter = 'P',
                            .VersionMajor = 1,
                            .VersionMinor = spec.Minor,
                            .MinimumMajor = 1,
                            .MinimumMinor = spec.MinimumMinor};
  SetFieldText(identity.Model, spec.Foreign ? "Other Board" : "Reference Board");
  Must(WriteAt(image, refboard::FlashedIdentityOffset, identity));

  // Comes last, as the checksum covers every byte before it. The complement that a forged image
  // gets can never equal the right value.
  uint32_t seal = 0;
  Must(gBS->CalculateCrc32(image.data(), FlashSize - sizeof(seal), &seal));
  Must(WriteAt(image, FlashSize - sizeof(seal), spec.Forged ? ~seal : seal));
  return image;
}

Bytes InCapsule(const Bytes& image, uint16_t imageOffset) {
  Bytes header = ToBytes(BytesOf("4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid));
  header.resize(0x1000);
  // The offset is only recorded here. The image itself starts at 0x1000 whatever the caller
  // passes, so another value makes a header that disagrees with the contents.
  Must(WriteAt(header, 28, imageOffset));
  return Concatenated(std::move(header), image);
}

Bytes WithTrailer(const Bytes& image, uint32_t imageOffset) {
  Bytes trailer = ToBytes(BytesOfAll(AsciiView{"#NrvFL12x "}));
  sim::Append(trailer, BytesOf(imageOffset));
  trailer.resize(31);
  // The 32nd byte is the sum of the 31 before it, cut to eight bits: a sum of 0x3A7 is stored as
  // 0xA7.
  trailer.push_back(std::accumulate(trailer.begin(), trailer.end(), 0));
  return Concatenated(Concatenated(Bytes(0x400), image), trailer);
}

}  // namespace tavrel
