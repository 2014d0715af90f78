// Firmware update. The board's flash service verifies and writes; Tavrel finds the image and talks to the user.
#pragma once

#include "base/flags.h"
#include "protocols/post_manager.h"

namespace tavrel {

// The flash part, as an image holds it and as the processor sees it.
inline constexpr size_t FlashSize = 0x100'0000;
inline constexpr size_t FlashBlockSize = 0x1000;
inline constexpr uint64_t FlashAddress = 0xFF00'0000;
inline constexpr size_t MeRegionSize = 0x20'0000;  // The management engine's comes first; the rest is the firmware's.

// An image may bring its own flash driver: this file, in the volume at this offset.
inline constexpr size_t FlashDriverVolumeOffset = 0x29'0000;
inline constexpr Guid FlashDriverFile = "4E304BC0-3B03-4A97-BB55-91375189A31D"_guid;

enum class UpdateFlag : uint16_t {
  Quiet = 0x1,  // No box before the reset.
  FirmwareRegionOnly = 0x2,
  MeRegionFirst = 0x4,
  WholePart = 0x8,
};

// What a progress box without a message of its own warns of. Other values count as Firmware.
enum class FlashWarning : uint8_t { None, Firmware, Steadra, ManagementEngine };

// Tavrel only hands it on.
struct FlashDeviceProtocol {
  static constexpr Guid Id = "755B6596-6896-4BA3-B3DD-1C629FD1EA88"_guid;
};

// The service installs it before POST begins. Tavrel fills in the members marked "ours".
struct FlarionProtocol {
  static constexpr Guid Id = "A7661E7C-8503-44D6-90DA-AFF3C825A11E"_guid;

  // Ours. Lets the user choose a file, and returns only if that has not been flashed.
  Status (*RunFileUpdate)(uint8_t unused);
  void* Reserved1;
  // Ours.
  Status (*ShowMessageBox)(const char16_t* title, const char16_t* message, MessageBoxType type, uint8_t* button);
  Status (*OpenProgressBox)(const char16_t* title, const char16_t* message, FlashWarning warning);
  // `blocksDone` starts at 0 and counts up to `totalBlocks`.
  Status (*ProgramRange)(FlashDeviceProtocol* device, const uint8_t* source, size_t blocks, uint64_t address,
                         uint64_t* blocksDone, size_t totalBlocks);
  // Ours.
  void (*UpdateProgress)(uint32_t percent);
  // Writes Image.
  Status (*ProgramImage)();
  // The only check of authenticity. It is given FlashSize bytes, and may answer with a copy of them.
  Status (*VerifyImage)(const uint8_t** image, uint64_t* scratch);
  void* Reserved2;
  Handle ServiceImage;

  // Ours, for ProgramImage and an image's own flash driver.
  const uint8_t* Image;
  const char16_t* Title;
  const char16_t* ImageName;  // Null for a recovery image.
  Flags<UpdateFlag> UpdateFlags;
  // Ours. The caller frees the text.
  char16_t* (*GetString)(HiiHandle hii, StringId id);
};
static_assert(sizeof(FlarionProtocol) == 15 * sizeof(void*));

// What must survive a reset is kept in variables of this GUID.
inline constexpr Guid FlarionVariableGuid = "BBD1FC96-035D-41E6-A79C-7C5F9DAC5108"_guid;

// The variable in which an update utility of the operating system leaves its request. The image's path follows.
inline constexpr const char16_t* UtilityRequestName = u"NrvFLUtility";
struct [[gnu::packed]] UtilityRequestHeader {
  uint8_t Reserved1;
  uint16_t UpdateFlags;
  std::array<uint8_t, 6> Reserved2;
};
static_assert(sizeof(UtilityRequestHeader) == 9);

// The hand-off block in which an earlier phase leaves the address of a recovery image.
inline constexpr Guid RecoveryImageHobGuid = "DAC3CB98-2295-412E-826D-FDEEA320CF31"_guid;

}  // namespace tavrel
