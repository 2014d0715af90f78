#include "post/names/path_description.h"

#include "base/format.h"
#include "core/hii/strings.h"
#include "resources/string_ids.h"

namespace tavrel {
namespace {

// A number in a node, counted from the node's first byte.
struct NodeField {
  uint8_t Offset;
  uint8_t Size;
};

struct NodeText {
  uint8_t SubType;
  StringId Text;
  std::array<NodeField, 2> Values;
};

// The nodes whose text needs no more than their numbers filled in.
constexpr NodeText NodeTexts[] = {
    {uefi::MessagingNode::Scsi, Str::NodeScsi, {{{4, 2}, {6, 2}}}},                   // target, unit
    {uefi::MessagingNode::FibreChannel, Str::NodeFibreChannel, {{{8, 8}, {16, 8}}}},  // name, unit
    {uefi::MessagingNode::FireWire, Str::Node1394},
    {uefi::MessagingNode::Usb, Str::NodeUsb, {{{4, 1}}}},                 // port
    {uefi::MessagingNode::I2o, Str::NodeI2o, {{{4, 4}}}},                 // target
    {uefi::MessagingNode::InfiniBand, Str::NodeInfiniBand, {{{40, 8}}}},  // device
    {uefi::MessagingNode::Vendor, Str::NodeVendor},
    {uefi::MessagingNode::Ipv4, Str::NodeIpv4, {{{12, 2}}}},                  // local port
    {uefi::MessagingNode::Ipv6, Str::NodeIpv6, {{{36, 2}}}},                  // local port
    {uefi::MessagingNode::Uart, Str::NodeUart, {{{8, 8}}}},                   // baud rate
    {uefi::MessagingNode::LogicalUnit, Str::NodeUsbLogicalUnit, {{{4, 1}}}},  // unit
    {uefi::MessagingNode::Sata, Str::NodeSata, {{{4, 2}}}},                   // port
    {uefi::MessagingNode::Iscsi, Str::NodeIscsi, {{{8, 8}}}},                 // unit
};

Result<uint64_t> ReadField(PathNode node, NodeField field) {
  return ReadPadded<uint64_t>(TRY(Slice(node.Bytes, field.Offset, field.Size)));
}

bool IsSataDrive(size_t bbsIndex, std::span<const uefi::HddInfo> channels) {
  constexpr size_t CapabilitiesOffset = 76 * sizeof(uint16_t);
  constexpr uint16_t SpeedBits = 0x0006;
  if (bbsIndex == 0) return false;
  const size_t channel = (bbsIndex - 1) / 2;
  if (channel >= std::min(channels.size(), uefi::HddInfo::Channels)) return false;
  const auto capabilities = *ReadAt<uint16_t>(channels[channel].Drives[(bbsIndex - 1) % 2], CapabilitiesOffset);
  return capabilities != UINT16_MAX && (capabilities & SpeedBits) != 0;
}

Result<String> DescribeAtapi(const uefi::AtapiPathNode& node, bool isSata) {
  constexpr std::array Positions{Str::NodePrimaryMaster, Str::NodePrimarySlave, Str::NodeSecondaryMaster,
                                 Str::NodeSecondarySlave};
  const size_t position = node.Secondary * 2 + node.Slave;
  if (isSata) return Format(ProgramString(Str::NodeAtapiSata), position);
  if (position >= Positions.size()) return Status::NotFound;
  return ProgramString(Positions[position]);
}

Result<String> DescribeMacAddress(const uefi::MacAddressPathNode& node) {
  constexpr uint8_t Ethernet = 1;
  constexpr size_t EthernetAddressSize = 6;
  const ByteSpan address = node.Address;
  AsciiString digits;
  for (const uint8_t byte : node.InterfaceType <= Ethernet ? address.first(EthernetAddressSize) : address) {
    TRY(digits.Append(TRY(Format("%02X", byte))));
  }
  return Format(ProgramString(Str::NodeMacAddress), digits.View());
}

Result<String> DescribeUsbClass(const uefi::UsbClassPathNode& node) {
  constexpr uint8_t Physical = 5;
  constexpr uint8_t MassStorage = 8;
  StringId text = Str::NodeUsbClass;
  if (node.Class == Physical) text = Str::NodeUsbPhysical;
  if (node.Class == MassStorage) text = Str::NodeUsbMassStorage;
  return Format(ProgramString(text), node.Class);
}

Result<String> DescribeNode(PathNode node, bool isSata) {
  if (const auto atapi = node.As<uefi::AtapiPathNode>()) return DescribeAtapi(*atapi, isSata);
  if (const auto mac = node.As<uefi::MacAddressPathNode>()) return DescribeMacAddress(*mac);
  if (const auto usb = node.As<uefi::UsbClassPathNode>()) return DescribeUsbClass(*usb);
  const NodeText* row =
      FindIf(NodeTexts, [node](const NodeText& row) { return node.Is(uefi::DevicePathType::Messaging, row.SubType); });
  if (row == nullptr) return Status::NotFound;
  const uint64_t first = TRY(ReadField(node, row->Values[0]));
  const uint64_t second = TRY(ReadField(node, row->Values[1]));
  return Format(ProgramString(row->Text), first, second);
}

}  // namespace

Result<String> GetDevicePathDescription(DevicePathView path, size_t bbsIndex, std::span<const uefi::HddInfo> channels) {
  Result<String> description = Status::NotFound;
  for (const PathNode node : path) {
    if (auto text = DescribeNode(node, IsSataDrive(bbsIndex, channels))) description = std::move(text);
  }
  if (description) description->Truncate(LongestLegacyName);
  return description;
}

}  // namespace tavrel
