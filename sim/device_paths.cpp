#include "sim/device_paths.h"

#include "sim/violation.h"

namespace tavrel::sim {

using uefi::DevicePathNode;

DevicePath::DevicePath(const DevicePathNode* path) {
  const auto view = DevicePathView::FromFirmware(path);
  if (!view) ReportViolation("A malformed device path reached the firmware");
  bytes_ = ToBytes(view.ValueOr({}).Bytes());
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

bool DevicePath::StartsWith(const DevicePath& other) const {
  const ByteSpan start = other.WithoutEnd();
  return start.size() <= WithoutEnd().size() && SameBytes(WithoutEnd().first(start.size()), start);
}

}  // namespace tavrel::sim
