// Device paths as bytes. The simulator trusts a path's lengths, as real firmware does.
#pragma once

#include "sim/buffers.h"
#include "uefi/device_path.h"

namespace tavrel::sim {

// A path under construction: DevicePath{}.Then(PciPathNode{...}).ThenFile(u"\\a.efi"). Always ends in an end node.
class DevicePath {
 public:
  DevicePath() = default;
  // Copies up to the first end node.
  explicit DevicePath(const uefi::DevicePathNode* path);

  static DevicePath Pci(uint8_t device, uint8_t function);

  template <PlainData Node>
  DevicePath Then(const Node& node) const {
    return ThenNodes(BytesOf(node));
  }
  DevicePath ThenNodes(ByteSpan nodes) const;
  DevicePath ThenFile(const std::u16string& name) const;

  const uefi::DevicePathNode* Get() const { return reinterpret_cast<const uefi::DevicePathNode*>(bytes_.data()); }
  ByteSpan AllBytes() const { return bytes_; }
  ByteSpan WithoutEnd() const { return AllBytes().first(bytes_.size() - sizeof(uefi::DevicePathNode)); }
  // Each with its header; the end node is left out.
  std::vector<ByteSpan> Nodes() const;
  bool StartsWith(const DevicePath& other) const;

  bool operator==(const DevicePath&) const = default;

 private:
  Bytes bytes_ = ToBytes(BytesOf(uefi::EndOfDevicePath));
};

const uefi::DevicePathNode* SkipBytes(const uefi::DevicePathNode* path, size_t size);

}  // namespace tavrel::sim
