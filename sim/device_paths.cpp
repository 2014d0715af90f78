#include "sim/device_paths.h"

#include "sim/violation.h"

namespace tavrel::sim {

using uefi::DevicePathNode;

DevicePath::DevicePath(const DevicePathNode* path) {
  const DevicePathNode* node = path;
  for (; node->Type != uefi::DevicePathType::End; node = SkipBytes(node, node->Length)) {
    if (node->Length >= sizeof(DevicePathNode)) continue;
    ReportViolation("A device path with a node shorter than its header reached the firmware");
    break;
  }
  bytes_.insert(bytes_.begin(), reinterpret_cast<const uint8_t*>(path), reinterpret_cast<const uint8_t*>(node));
}

DevicePath DevicePath::Pci(uint8_t device, uint8_t function) {
  return DevicePath{}
      .Then(uefi::AcpiPathNode{.Hid = uefi::PciRootHid})
      .Then(uefi::PciPathNode{.Function = function, .Device = device});
}

DevicePath DevicePath::ThenNodes(ByteSpan nodes) const {
  DevicePath longer = *this;
  longer.bytes_.insert(longer.bytes_.end() - sizeof(DevicePathNode), nodes.begin(), nodes.end());
  return longer;
}

DevicePath DevicePath::ThenFile(const std::u16string& name) const {
  const ByteSpan text = BytesWithTerminator(name);
  const auto length = static_cast<uint16_t>(sizeof(DevicePathNode) + text.size());
  return Then(DevicePathNode{uefi::DevicePathType::Media, uefi::MediaNode::FilePath, length}).ThenNodes(text);
}

std::vector<ByteSpan> DevicePath::Nodes() const {
  std::vector<ByteSpan> nodes;
  for (ByteSpan rest = WithoutEnd(); !rest.empty(); rest = rest.subspan(nodes.back().size())) {
    nodes.push_back(rest.first(ReadPadded<DevicePathNode>(rest).Length));
  }
  return nodes;
}

bool DevicePath::StartsWith(const DevicePath& other) const {
  const ByteSpan start = other.WithoutEnd();
  return start.size() <= WithoutEnd().size() && SameBytes(WithoutEnd().first(start.size()), start);
}

const DevicePathNode* SkipBytes(const DevicePathNode* path, size_t size) {
  return reinterpret_cast<const DevicePathNode*>(reinterpret_cast<const uint8_t*>(path) + size);
}

}  // namespace tavrel::sim
