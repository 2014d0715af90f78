#include "base/device_names.h"

#include "base/format.h"
#include "base/protocol.h"
#include "uefi/component_name.h"

namespace tavrel {
namespace {

using uefi::DevicePathType;

constexpr size_t LongestDisplayText = 511;
constexpr Guid DiskIoGuid = "CE345171-BA0B-11D2-8E4F-00A0C969723B"_guid;

Result<String> PartitionText(uefi::HardDrivePathNode drive) {
  const uint32_t number = drive.PartitionNumber;
  switch (drive.SignatureType) {
    case uefi::PartitionSignatureType::Mbr:
      return Format(u"HD(Part%d,Sig%08X)", number, ReadPadded<uint32_t>(drive.Signature));
    case uefi::PartitionSignatureType::Guid:
      return Format(u"HD(Part%d,Sig%g)", number, ReadPadded<Guid>(drive.Signature));
    default: return Format(u"HD(Part%d,MBRType=%02x,SigType=%02x)", number, drive.Format, drive.SignatureType);
  }
}

// Empty for a node that is no vendor's.
StringView VendorNodeName(PathNode node) {
  if (node.Bytes.size() < sizeof(uefi::VendorPathNode)) return {};
  if (node.Is(DevicePathType::Hardware, uefi::HardwareNode::Vendor)) return u"VenHw";
  if (node.Is(DevicePathType::Messaging, uefi::MessagingNode::Vendor)) return u"VenMsg";
  if (node.Is(DevicePathType::Media, uefi::MediaNode::Vendor)) return u"VenMedia";
  return {};
}

// A node that is too short for its type reads like one of an unknown type. The braces copy fields out of packed nodes.
Result<String> NodeText(PathNode node) {
  if (node.Type() == DevicePathType::Acpi || node.Type() == DevicePathType::End) return String{};
  if (node.Type() == DevicePathType::OldInstanceEnd) return String::From(u"|");
  if (const auto pci = node.As<uefi::PciPathNode>()) return Format(u"PCI(%X|%X)\\", pci->Device, pci->Function);
  if (const auto card = node.As<uefi::PcCardPathNode>()) return Format(u"Pccard(Socket %x)\\", card->Socket);
  if (const auto ata = node.As<uefi::AtapiPathNode>()) {
    return Format(u"ATA(%s,%s)\\", AsciiView{ata->Secondary ? "Sec" : "Pri"}, AsciiView{ata->Slave ? "Sl" : "Ma"});
  }
  if (const auto scsi = node.As<uefi::ScsiPathNode>()) {
    return Format(u"SCSI(%x,%x)\\", uint16_t{scsi->Target}, uint16_t{scsi->Lun});
  }
  if (const auto usb = node.As<uefi::UsbPathNode>()) return Format(u"USB(%x,%x)\\", usb->ParentPort, usb->Interface);
  if (const auto drive = node.As<uefi::HardDrivePathNode>()) return PartitionText(*drive);
  if (const auto disc = node.As<uefi::CdRomPathNode>()) return Format(u"CDROM(Entry%x)\\", uint32_t{disc->BootEntry});
  if (node.Is(DevicePathType::Media, uefi::MediaNode::FilePath)) return StringFromBytes(node.Data());
  if (const StringView name = VendorNodeName(node); !name.empty()) {
    return Format(u"%s(%g)\\", name, ReadPadded<Guid>(node.Data()));
  }
  return Format(u"DevicePath(Type %x, SubType %x)", node.Type(), node.SubType());
}

template <typename Names>
std::optional<StringView> AskAgent(Handle agent, Handle controller, Handle child, const char* language) {
  auto* names = HandleProtocol<Names>(agent);
  const char16_t* name = nullptr;
  if (names == nullptr || IsError(names->GetControllerName(names, controller, child, language, &name))) return {};
  return name != nullptr ? std::optional<StringView>{name} : std::nullopt;
}

struct AgentsAnswer {
  std::optional<StringView> Name;
  bool AnyAgent = false;
};

// Asks the drivers that manage the controller or, given a child, those that made it.
AgentsAnswer GetControllerNameFromAgents(Handle controller, Handle child) {
  AgentsAnswer answer;
  for (const Guid* protocol : ProtocolsPerHandle(controller)) {
    // Whoever opened this one is a partition or file system driver, and would name itself in place of the disk.
    if (*protocol == DiskIoGuid) continue;
    for (const auto& user : UsersOf(controller, *protocol)) {
      const bool madeChild =
          user.Attributes == uefi::OpenAttribute::ByChildController && user.ControllerHandle == child;
      if (child != nullptr ? !madeChild : user.Attributes != uefi::OpenAttribute::ByDriver) continue;
      answer = {AskAgent<uefi::ComponentName2>(user.AgentHandle, controller, child, "en-US"), true};
      if (!answer.Name) answer.Name = AskAgent<uefi::ComponentName>(user.AgentHandle, controller, child, "eng");
      if (answer.Name) return answer;
    }
  }
  return answer;
}

}  // namespace

Result<String> DevicePathToDisplayText(DevicePathView path) {
  String text;
  for (const PathNode node : path) {
    TRY(text.Append(TRY(NodeText(node))));
    if (text.size() >= LongestDisplayText) break;
  }
  text.Truncate(LongestDisplayText);
  return text;
}

std::optional<StringView> GetDeviceDisplayName(Handle device) {
  if (const auto name = GetControllerNameFromAgents(device, nullptr).Name) return name;
  const DevicePathView path = DevicePathView::OfHandle(device).ValueOr({});
  for (auto above = TrimLastDevicePathNode(path); above; above = TrimLastDevicePathNode(*above)) {
    const auto parent = LocateDevicePath(uefi::DevicePathNode::Id, *above);
    if (!parent || !parent->Rest.empty()) break;
    if (const auto answer = GetControllerNameFromAgents(parent->Device, device); answer.AnyAgent) return answer.Name;
  }
  return std::nullopt;
}

}  // namespace tavrel
