#include "base/device_path.h"

#include "base/protocol.h"

namespace tavrel {
namespace {

using uefi::DevicePathNode;
using uefi::DevicePathType;

// No real path comes near this; a boot option could not even hold one that is longer.
constexpr size_t LongestPath = UINT16_MAX;

// Old firmware sets the top bit of the type.
bool EndsPath(const DevicePathNode& node) {
  constexpr uint8_t TypeBits = 0x7F;
  return DevicePathType(std::to_underlying(node.Type) & TypeBits) == DevicePathType::End &&
         node.SubType == uefi::EndNode::Entire;
}

// Reads nothing but the headers, and none behind the end node.
Result<size_t> MeasurePath(auto headerAt) {
  for (size_t size = 0; size < LongestPath;) {
    const DevicePathNode node = TRY(headerAt(size));
    if (node.Type == DevicePathType{} || node.Length < sizeof(node)) break;
    size += node.Length;
    if (!EndsPath(node)) continue;
    if (node.Length != sizeof(node)) break;
    return size;
  }
  return Status::InvalidParameter;
}

}  // namespace

Result<DevicePathView> DevicePathView::Validate(ByteSpan bytes) {
  const size_t size = TRY(MeasurePath([&](size_t offset) { return ReadAt<DevicePathNode>(bytes, offset); }));
  return DevicePathView{bytes.first(size)};
}

Result<DevicePathView> DevicePathView::FromFirmware(const DevicePathNode* path) {
  if (path == nullptr) return Status::InvalidParameter;
  const auto* start = reinterpret_cast<const uint8_t*>(path);
  const auto headerAt = [&](size_t offset) { return ReadAt<DevicePathNode>({start + offset, sizeof(DevicePathNode)}); };
  return DevicePathView{{start, TRY(MeasurePath(headerAt))}};
}

Result<DevicePathView> DevicePathView::OfHandle(Handle handle) {
  return FromFirmware(TRY(RequireProtocol<DevicePathNode>(handle)));
}

PathNode DevicePathView::LastNode() const {
  PathNode last = FirstNode();
  for (const PathNode node : *this) last = node;
  return last;
}

Result<DevicePath> DevicePath::CopyOf(DevicePathView path) {
  DevicePath copy;
  copy.bytes_ = TRY(Buffer::CopyOf(path.Bytes()));
  return copy;
}

Result<DevicePath> DevicePath::Validate(ByteSpan bytes) { return CopyOf(TRY(DevicePathView::Validate(bytes))); }

Result<DevicePath> DevicePath::FromNodes(ByteSpan nodes, ByteSpan moreNodes) {
  DevicePath path;
  TRY(path.bytes_.Reserve(nodes.size() + moreNodes.size() + sizeof(DevicePathNode)));
  for (const ByteSpan piece : {nodes, moreNodes, BytesOf(uefi::EndOfDevicePath)}) TRY(path.bytes_.AppendAll(piece));
  path.bytes_.Truncate(TRY(DevicePathView::Validate(path.bytes_)).Bytes().size());
  return path;
}

Result<DevicePath> AppendDevicePath(DevicePathView first, DevicePathView second) {
  return DevicePath::FromNodes(first.NodeBytes(), second.NodeBytes());
}

Result<DevicePath> AppendDevicePathNode(DevicePathView path, ByteSpan node) {
  return DevicePath::FromNodes(path.NodeBytes(), node);
}

Result<DevicePath> TrimLastDevicePathNode(DevicePathView path) {
  const size_t remaining = path.LastNode().Bytes.data() - path.Bytes().data();
  if (remaining == 0) return Status::NotFound;
  return DevicePath::FromNodes(path.Bytes().first(remaining));
}

Result<DevicePath> BuildFileDevicePath(Handle device, StringView fileName) {
  const size_t length = sizeof(DevicePathNode) + (fileName.size() + 1) * sizeof(char16_t);
  if (length > LongestPath) return Status::InvalidParameter;
  auto node = TRY(Buffer::WithSize(length));
  TRY(WriteAt(node, 0,
              DevicePathNode{DevicePathType::Media, uefi::MediaNode::FilePath, static_cast<uint16_t>(length)}));
  CopyBytes(std::span{node}.subspan(sizeof(DevicePathNode)), BytesOfAll(fileName));
  return AppendDevicePathNode(device != nullptr ? DevicePathView::OfHandle(device).ValueOr({}) : DevicePathView{},
                              node);
}

Result<LocatedDevice> LocateDevicePath(const Guid& protocol, DevicePathView path) {
  const DevicePathNode* rest = path.Raw();
  Handle device = nullptr;
  TRY(gBS->LocateDevicePath(&protocol, &rest, &device));
  return LocatedDevice{device, TRY(DevicePathView::FromFirmware(rest))};
}

}  // namespace tavrel
