// What a legacy BIOS tells of the drives that it can boot.
#pragma once

#include "uefi/device_path.h"

namespace tavrel::uefi {

// One IDE channel. Its drives have the BBS indexes 2n + 1 and 2n + 2.
struct HddInfo {
  static constexpr size_t Channels = 8;
  using IdentifyData = std::array<uint8_t, 512>;

  std::array<uint8_t, 21> Controller;
  std::array<IdentifyData, 2> Drives;
};
static_assert(sizeof(HddInfo) == 1045);

enum class BbsDeviceType : uint16_t { Floppy = 1, HardDisk, CdRom, Usb = 5, Network, Bev = 0x80 };

// Below these, the lower number boots first.
namespace BbsPriority {
inline constexpr uint16_t DoNotBoot = 0xFFFC;
inline constexpr uint16_t Lowest = 0xFFFD;
inline constexpr uint16_t Unprioritized = 0xFFFE;
inline constexpr uint16_t Ignore = 0xFFFF;
}  // namespace BbsPriority

namespace PciClass {
inline constexpr uint8_t MassStorage = 0x01;
inline constexpr uint8_t SerialBus = 0x0C;
}  // namespace PciClass

namespace PciSubClass {
inline constexpr uint8_t Ide = 0x01;
inline constexpr uint8_t Raid = 0x04;
inline constexpr uint8_t Ahci = 0x06;
// Of a serial bus.
inline constexpr uint8_t Usb = 0x03;
}  // namespace PciSubClass

#pragma pack(push, 1)

struct RealModePointer {
  uint16_t Offset;
  uint16_t Segment;

  constexpr uint32_t Address() const { return Segment * 16U + Offset; }
};

struct BbsEntry {
  uint16_t BootPriority;
  // Of the controller.
  uint32_t Bus;
  uint32_t Device;
  uint32_t Function;
  uint8_t Class;
  uint8_t SubClass;
  RealModePointer Manufacturer;
  BbsDeviceType DeviceType;
  uint16_t StatusFlags;
  RealModePointer BootHandler;
  RealModePointer Description;  // ASCII; address 0 for none.
  std::array<uint8_t, 29> Reserved;
  Handle DeviceHandle;  // May be null.
};
static_assert(sizeof(BbsEntry) == 69);

#pragma pack(pop)

struct RealModeRegisters {
  uint32_t Eax, Ebx, Ecx, Edx, Esi, Edi, Flags;
  uint16_t Es, Cs, Ss, Ds, Fs, Gs;
  uint32_t Ebp, Esp;
};
static_assert(sizeof(RealModeRegisters) == 48);

struct LegacyBios {
  static constexpr Guid Id = "DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D"_guid;

  // Answers the carry flag.
  bool (*Int86)(LegacyBios* self, uint8_t interrupt, RealModeRegisters* registers);
  void* FarCall86;
  void* CheckPciRom;
  void* InstallPciRom;
  // Comes back only when nothing could be booted.
  Status (*LegacyBoot)(LegacyBios* self, const DevicePathNode* option, uint32_t loadOptionsSize, void* loadOptions);
  void* UpdateKeyboardLedStatus;
  Status (*GetBbsInfo)(LegacyBios* self, uint16_t* channelCount, HddInfo** channels, uint16_t* entryCount,
                       BbsEntry** entries);
};

}  // namespace tavrel::uefi
