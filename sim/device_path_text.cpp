#include "sim/device_path_text.h"

#include "base/format.h"
#include "base/protocol.h"
#include "sim/buffers.h"
#include "uefi/device_path_to_text.h"

namespace tavrel::sim {
namespace {

std::u16string Text(StringView format, const auto&... arguments) {
  std::array<char16_t, 160> text;
  return {text.data(), UnicodeSPrint(text, format, arguments...)};
}

std::u16string PartitionText(uefi::HardDrivePathNode node) {
  const std::u16string signature = node.SignatureType == uefi::PartitionSignatureType::Guid
                                       ? Text(u"GPT,%G", ReadPadded<Guid>(node.Signature))
                                       : Text(u"MBR,0x%08X", ReadPadded<uint32_t>(node.Signature));
  return Text(u"HD(%d,%s,0x%lX,0x%lX)", +node.PartitionNumber, StringView{signature}, +node.PartitionStart,
              +node.PartitionSize);
}

std::u16string FileText(PathNode node) {
  std::u16string name(node.Data().size() / sizeof(char16_t), 0);
  CopyBytes({reinterpret_cast<uint8_t*>(name.data()), name.size() * sizeof(char16_t)}, node.Data());
  return name.c_str();
}

std::u16string GenericText(PathNode node) {
  std::u16string text = Text(u"Path(%d,%d,", node.Type(), node.SubType());
  for (const uint8_t byte : node.Data()) text += Text(u"%02X", byte);
  return text + u')';
}

// The unary pluses copy fields, which may be misaligned.
std::u16string NodeText(PathNode node) {
  if (const auto it = node.As<uefi::AcpiPathNode>()) {
    return it->Hid == uefi::PciRootHid ? Text(u"PciRoot(0x%X)", +it->Uid)
                                       : Text(u"Acpi(0x%08X,0x%X)", +it->Hid, +it->Uid);
  }
  if (const auto it = node.As<uefi::PciPathNode>()) return Text(u"Pci(0x%X,0x%X)", it->Device, it->Function);
  if (const auto it = node.As<uefi::UsbPathNode>()) return Text(u"USB(0x%X,0x%X)", it->ParentPort, it->Interface);
  if (const auto it = node.As<uefi::SataPathNode>())
    return Text(u"Sata(0x%X,0x%X,0x%X)", +it->Port, +it->MultiplierPort, +it->Lun);
  if (const auto it = node.As<uefi::HardDrivePathNode>()) return PartitionText(*it);
  if (node.As<uefi::VendorPathNode>()) return Text(u"VenHw(%G)", ReadPadded<Guid>(node.Data()));
  if (node.As<uefi::FirmwareFilePathNode>()) return Text(u"FvFile(%G)", ReadPadded<Guid>(node.Data()));
  return node.Is(uefi::DevicePathType::Media, uefi::MediaNode::FilePath) ? FileText(node) : GenericText(node);
}

char16_t* HandOver(const std::u16string& text) {
  char16_t* block = nullptr;
  CopyToPool(BytesWithTerminator(text), &block);
  return block;
}

char16_t* ConvertNode(const uefi::DevicePathNode* node, bool, bool) {
  return node != nullptr ? HandOver(NodeText({{reinterpret_cast<const uint8_t*>(node), node->Length}})) : nullptr;
}

char16_t* ConvertPath(const uefi::DevicePathNode* path, bool, bool) {
  const auto view = DevicePathView::FromFirmware(path);
  return view ? HandOver(PathText(*view)) : nullptr;
}

const uefi::DevicePathToText gToText{ConvertNode, ConvertPath};

}  // namespace

std::u16string PathText(DevicePathView path) {
  std::u16string text;
  for (const PathNode node : path) text.append(text.empty() ? u"" : u"/").append(NodeText(node));
  return text;
}

void InstallDevicePathToText() { InstallOnNewHandle(gToText); }

}  // namespace tavrel::sim
