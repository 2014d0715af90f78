// The answer of an ATA drive to IDENTIFY DEVICE.
#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

// Texts are padded with spaces and have each pair of characters swapped.
struct AtaIdentifyData {
  static constexpr uint16_t NotAta = 0x8000;
  static constexpr uint16_t Smart = 0x0001;

  uint16_t Configuration;
  std::array<uint16_t, 9> Words1;
  std::array<char, 20> SerialNumber;
  std::array<uint16_t, 7> Words20;
  std::array<char, 40> Model;
  std::array<uint16_t, 13> Words47;
  uint32_t Sectors;
  std::array<uint16_t, 14> Words62;
  uint16_t SataCapabilities;  // Bits 1 to 3 are the speeds.
  std::array<uint16_t, 5> Words77;
  uint16_t SupportedFeatures;
  uint16_t MoreSupportedFeatures;
  uint16_t Word84;
  uint16_t EnabledFeatures;
  std::array<uint16_t, 2> Words86;
  uint8_t SupportedUdmaModes;
  uint8_t SelectedUdmaMode;
  std::array<uint16_t, 11> Words89;
  uint64_t Sectors48;
  std::array<uint16_t, 2> Words104;
  uint16_t SectorLayout;
  std::array<uint16_t, 10> Words107;
  [[gnu::packed]] uint32_t WordsPerSector;
  std::array<uint16_t, 137> Words119;

  bool Has48BitAddresses() const { return (MoreSupportedFeatures & 0x0400) != 0; }
  // The two top bits say whether the word is valid.
  bool HasLongSectors() const { return (SectorLayout & 0xD000) == 0x5000; }

  // In bytes.
  uint64_t Capacity() const {
    constexpr uint64_t UsualSectorSize = 512;
    if (!Has48BitAddresses()) return Sectors * UsualSectorSize;
    return Sectors48 * (HasLongSectors() ? WordsPerSector * sizeof(uint16_t) : UsualSectorSize);
  }
};
static_assert(sizeof(AtaIdentifyData) == 512 && offsetof(AtaIdentifyData, SupportedUdmaModes) == 88 * 2);

}  // namespace tavrel::uefi
