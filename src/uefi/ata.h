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
  std::array<uint16_t, 29> Words47;
  uint16_t SataCapabilities;  // Bits 1 to 3 are the speeds.
  std::array<uint16_t, 5> Words77;
  uint16_t SupportedFeatures;
  std::array<uint16_t, 2> Words83;
  uint16_t EnabledFeatures;
  std::array<uint16_t, 2> Words86;
  uint8_t SupportedUdmaModes;
  uint8_t SelectedUdmaMode;
  std::array<uint16_t, 167> Words89;
};
static_assert(sizeof(AtaIdentifyData) == 512 && offsetof(AtaIdentifyData, SupportedUdmaModes) == 88 * 2);

}  // namespace tavrel::uefi
