#include "post/legacy/legacy_device.h"

#include "base/drive_identity.h"
#include "base/format.h"
#include "base/protocol.h"
#include "base/usb.h"
#include "core/hii/strings.h"
#include "platform/hardware.h"
#include "post/legacy/bbs_table.h"
#include "post/names/path_description.h"
#include "post/names/sata_ports.h"
#include "resources/string_ids.h"
#include "uefi/disk_info.h"

namespace tavrel {
namespace {

using uefi::BbsDeviceType;
using uefi::BbsEntry;

String TypeWord(BbsDeviceType type) {
  switch (type) {
    case BbsDeviceType::Floppy: return ProgramString(Str::DeviceFloppy);
    case BbsDeviceType::HardDisk: return ProgramString(Str::DeviceHardDisk);
    case BbsDeviceType::CdRom: return ProgramString(Str::DeviceOpticalDrive);
    case BbsDeviceType::Usb: return ProgramString(Str::DeviceUsb);
    case BbsDeviceType::Network: return ProgramString(Str::DeviceEmbeddedNetwork);
    case BbsDeviceType::Bev: return ProgramString(Str::DeviceBev);
    default: return {};
  }
}

Result<String> GetBbsDeviceTypeName(const BbsTable& table, size_t index) {
  const String place = GetDevicePathDescription(table.PathOf(index).ValueOr({}), index, table.Channels).ValueOr({});
  const String word = TypeWord(table.Entries[index].DeviceType);
  return Format(place.empty() || word.empty() ? u"%s%s" : u"%s %s", place.View(), word.View());
}

// It lies in the first megabyte, often in an option ROM.
Result<AsciiString> ReadDescription(uefi::RealModePointer at) {
  AsciiString text;
  while (text.size() < LongestLegacyName) {
    const auto character = static_cast<char>(ReadMmio<uint8_t>(at.Address() + text.size()));
    if (character == '\0') break;
    TRY(text.Append(character));
  }
  return text;
}

bool HasAt(AsciiView text, size_t position, AsciiView part) {
  return position <= text.size() && text.substr(position).starts_with(part);
}

// The BIOS's own name for the port, as in "P0: ST500DM002", gives way to the board's.
Result<String> NameWithPort(AsciiView port, AsciiView description) {
  constexpr size_t LongestPrefix = 11;
  if (const size_t colon = description.find(':'); colon < LongestPrefix) description.remove_prefix(colon + 1);
  return Format(u"%a:%a", port, description);
}

Result<String> NameStorageDevice(const BbsEntry& entry, AsciiView description) {
  if (const auto port = GetSataPortName(entry.DeviceHandle)) return NameWithPort(*port, description);
  const bool namesPort = HasAt(description, 2, ":");
  switch (entry.SubClass) {
    case uefi::PciSubClass::Ide: return Format(HasAt(description, 1, "ATA:") ? u"%a" : u"IDE: %a", description);
    case uefi::PciSubClass::Raid: return Format(namesPort ? u"RAID %a" : u"RAID: %a", description);
    case uefi::PciSubClass::Ahci: return Format(namesPort ? u"AHCI %a" : u"AHCI: %a", description);
    default: return Widen(description);
  }
}

Result<String> GetBbsDeviceName(const BbsTable& table, size_t index) {
  const BbsEntry& entry = table.Entries[index];
  if (entry.Description.Address() == 0) return GetBbsDeviceTypeName(table, index);
  const AsciiString description = TRY(ReadDescription(entry.Description));
  if (entry.Class == uefi::PciClass::MassStorage) return NameStorageDevice(entry, description);
  const bool isUsb = entry.Class == uefi::PciClass::SerialBus && entry.SubClass == uefi::PciSubClass::Usb;
  return Format(isUsb ? u"USB: %a" : u"%a", description.View());
}

LegacyIdentity MakeIdentity(BootDeviceKind kind, AsciiView serialNumber) {
  LegacyIdentity identity{kind};
  SetFieldText(identity.SerialNumber, serialNumber);
  return identity;
}

Result<LegacyIdentity> ReadAtaIdentity(DevicePathView path) {
  // One short of the field; the stored favourites have it so.
  constexpr size_t Length = 19;
  const auto data = TRY(IdentifyAtaDrive(TRY(LocateDevicePath(uefi::DiskInfo::Id, path)).Device));
  return MakeIdentity(BootDeviceKind::LegacyAta, TRY(AtaText(data.SerialNumber, Length)));
}

Result<LegacyIdentity> ReadUsbIdentity(Handle device) {
  auto* usb = TRY(RequireProtocol<uefi::UsbIo>(device));
  uefi::UsbDeviceDescriptor descriptor{};
  TRY(usb->GetDeviceDescriptor(usb, &descriptor));
  if (descriptor.SerialNumberString == 0) return Status::NotFound;
  return MakeIdentity(BootDeviceKind::LegacyUsb, TRY(Narrow(TRY(ReadUsbString(*usb, descriptor.SerialNumberString)))));
}

LegacyIdentity GetBbsDeviceIdentity(const BbsTable& table, size_t index) {
  const auto path = table.PathOf(index);
  if (!path) return {};
  // A USB drive may have Disk Info too, but has no answer to IDENTIFY.
  if (const auto identity = ReadAtaIdentity(*path)) return *identity;
  return ReadUsbIdentity(table.Entries[index].DeviceHandle).ValueOr({});
}

}  // namespace

Result<LegacyDeviceEntry> DescribeLegacyDevice(const BbsTable& table, uint16_t index) {
  String name = TRY(GetBbsDeviceName(table, index));
  name.Truncate(LongestLegacyName);
  return LegacyDeviceEntry{index, std::move(name), GetBbsDeviceIdentity(table, index)};
}

}  // namespace tavrel
