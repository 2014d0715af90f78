#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

// `OldInstanceEnd` ends an instance in paths of the first versions of the firmware interface.
enum class DevicePathType : uint8_t {
  Hardware = 1,
  Acpi,
  Messaging,
  Media,
  BiosBoot,
  End = 0x7F,
  OldInstanceEnd = 0xFF
};

namespace HardwareNode {
inline constexpr uint8_t Pci = 0x01;
inline constexpr uint8_t PcCard = 0x02;
inline constexpr uint8_t MemoryMapped = 0x03;
inline constexpr uint8_t Vendor = 0x04;
inline constexpr uint8_t Controller = 0x05;
}  // namespace HardwareNode

namespace AcpiNode {
inline constexpr uint8_t Acpi = 0x01;
inline constexpr uint8_t Expanded = 0x02;
inline constexpr uint8_t Address = 0x03;
}  // namespace AcpiNode

namespace MessagingNode {
inline constexpr uint8_t Atapi = 0x01;
inline constexpr uint8_t Scsi = 0x02;
inline constexpr uint8_t FibreChannel = 0x03;
inline constexpr uint8_t FireWire = 0x04;
inline constexpr uint8_t Usb = 0x05;
inline constexpr uint8_t I2o = 0x06;
inline constexpr uint8_t InfiniBand = 0x09;
inline constexpr uint8_t Vendor = 0x0A;
inline constexpr uint8_t MacAddress = 0x0B;
inline constexpr uint8_t Ipv4 = 0x0C;
inline constexpr uint8_t Ipv6 = 0x0D;
inline constexpr uint8_t Uart = 0x0E;
inline constexpr uint8_t UsbClass = 0x0F;
inline constexpr uint8_t UsbWwid = 0x10;
inline constexpr uint8_t LogicalUnit = 0x11;
inline constexpr uint8_t Sata = 0x12;
inline constexpr uint8_t Iscsi = 0x13;
inline constexpr uint8_t Vlan = 0x14;
inline constexpr uint8_t Nvme = 0x17;
inline constexpr uint8_t Uri = 0x18;
}  // namespace MessagingNode

namespace MediaNode {
inline constexpr uint8_t HardDrive = 0x01;
inline constexpr uint8_t CdRom = 0x02;
inline constexpr uint8_t Vendor = 0x03;
inline constexpr uint8_t FilePath = 0x04;
inline constexpr uint8_t Protocol = 0x05;
inline constexpr uint8_t FirmwareFile = 0x06;
inline constexpr uint8_t FirmwareVolume = 0x07;
}  // namespace MediaNode

namespace BiosBootNode {
inline constexpr uint8_t Bbs = 0x01;
}  // namespace BiosBootNode

namespace EndNode {
inline constexpr uint8_t Instance = 0x01;
inline constexpr uint8_t Entire = 0xFF;
}  // namespace EndNode

// Nodes follow each other without padding, so one may lie at any address.
#pragma pack(push, 1)

// The head of every node. The device path protocol's interface is the first node of a path.
struct DevicePathNode {
  static constexpr Guid Id = "09576E91-6D3F-11D2-8E39-00A0C969723B"_guid;

  DevicePathType Type;
  uint8_t SubType;
  uint16_t Length;
};
static_assert(sizeof(DevicePathNode) == 4);

inline constexpr DevicePathNode EndOfDevicePath{DevicePathType::End, EndNode::Entire, sizeof(DevicePathNode)};

inline constexpr uint32_t PciRootHid = 0x0A03'41D0;

struct AcpiPathNode {
  DevicePathNode Header{DevicePathType::Acpi, AcpiNode::Acpi, sizeof(AcpiPathNode)};
  uint32_t Hid;
  uint32_t Uid;
};
static_assert(sizeof(AcpiPathNode) == 12);

struct PciPathNode {
  DevicePathNode Header{DevicePathType::Hardware, HardwareNode::Pci, sizeof(PciPathNode)};
  uint8_t Function;
  uint8_t Device;
};
static_assert(sizeof(PciPathNode) == 6);

struct PcCardPathNode {
  DevicePathNode Header{DevicePathType::Hardware, HardwareNode::PcCard, sizeof(PcCardPathNode)};
  uint8_t Socket;
};
static_assert(sizeof(PcCardPathNode) == 5);

// Messaging and media vendor nodes look the same.
struct VendorPathNode {
  DevicePathNode Header{DevicePathType::Hardware, HardwareNode::Vendor, sizeof(VendorPathNode)};
  Guid Vendor;
};
static_assert(sizeof(VendorPathNode) == 20);

struct AtapiPathNode {
  DevicePathNode Header{DevicePathType::Messaging, MessagingNode::Atapi, sizeof(AtapiPathNode)};
  uint8_t Secondary;
  uint8_t Slave;
  uint16_t Lun;
};
static_assert(sizeof(AtapiPathNode) == 8);

struct ScsiPathNode {
  DevicePathNode Header{DevicePathType::Messaging, MessagingNode::Scsi, sizeof(ScsiPathNode)};
  uint16_t Target;
  uint16_t Lun;
};
static_assert(sizeof(ScsiPathNode) == 8);

struct UsbPathNode {
  DevicePathNode Header{DevicePathType::Messaging, MessagingNode::Usb, sizeof(UsbPathNode)};
  uint8_t ParentPort;
  uint8_t Interface;
};
static_assert(sizeof(UsbPathNode) == 6);

// A field with all bits set matches any device.
struct UsbClassPathNode {
  DevicePathNode Header{DevicePathType::Messaging, MessagingNode::UsbClass, sizeof(UsbClassPathNode)};
  uint16_t VendorId;
  uint16_t ProductId;
  uint8_t Class;
  uint8_t Subclass;
  uint8_t Protocol;
};
static_assert(sizeof(UsbClassPathNode) == 11);

// The serial number follows, as wide text.
struct UsbWwidPathNode {
  DevicePathNode Header{DevicePathType::Messaging, MessagingNode::UsbWwid, sizeof(UsbWwidPathNode)};
  uint16_t Interface;
  uint16_t VendorId;
  uint16_t ProductId;
};
static_assert(sizeof(UsbWwidPathNode) == 10);

struct MacAddressPathNode {
  DevicePathNode Header{DevicePathType::Messaging, MessagingNode::MacAddress, sizeof(MacAddressPathNode)};
  std::array<uint8_t, 32> Address;
  uint8_t InterfaceType;
};
static_assert(sizeof(MacAddressPathNode) == 37);

struct SataPathNode {
  DevicePathNode Header{DevicePathType::Messaging, MessagingNode::Sata, sizeof(SataPathNode)};
  uint16_t Port;
  uint16_t MultiplierPort;
  uint16_t Lun;
};
static_assert(sizeof(SataPathNode) == 10);

enum class PartitionFormat : uint8_t { Mbr = 1, Gpt };
enum class PartitionSignatureType : uint8_t { None, Mbr, Guid };

struct HardDrivePathNode {
  DevicePathNode Header{DevicePathType::Media, MediaNode::HardDrive, sizeof(HardDrivePathNode)};
  uint32_t PartitionNumber;
  uint64_t PartitionStart;
  uint64_t PartitionSize;
  std::array<uint8_t, 16> Signature;
  PartitionFormat Format;
  PartitionSignatureType SignatureType;
};
static_assert(sizeof(HardDrivePathNode) == 42);

struct CdRomPathNode {
  DevicePathNode Header{DevicePathType::Media, MediaNode::CdRom, sizeof(CdRomPathNode)};
  uint32_t BootEntry;
  uint64_t PartitionStart;
  uint64_t PartitionSize;
};
static_assert(sizeof(CdRomPathNode) == 24);

struct FirmwareFilePathNode {
  DevicePathNode Header{DevicePathType::Media, MediaNode::FirmwareFile, sizeof(FirmwareFilePathNode)};
  Guid Name;
};
static_assert(sizeof(FirmwareFilePathNode) == 20);

// An ASCII description follows.
struct BbsPathNode {
  DevicePathNode Header{DevicePathType::BiosBoot, BiosBootNode::Bbs, sizeof(BbsPathNode)};
  uint16_t DeviceType;
  uint16_t StatusFlags;
};
static_assert(sizeof(BbsPathNode) == 8);

#pragma pack(pop)

}  // namespace tavrel::uefi
