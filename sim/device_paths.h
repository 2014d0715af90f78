#pragma once

#include "base/device_path.h"
#include "sim/buffers.h"

namespace tavrel::sim {

// A path outside the pool, made step by step: DevicePath{}.Then(PciPathNode{...}).ThenFile(u"\\a.efi"). Always ends in
// an end node.
class DevicePath {
 public:
  DevicePath() = default;
  // A malformed one is a violation: real firmware would trust its lengths.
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
  DevicePathView View() const { return *DevicePathView::Validate(bytes_); }
  bool StartsWith(const DevicePath& other) const;

  bool operator==(const DevicePath&) const = default;

 private:
  Bytes bytes_ = ToBytes(BytesOf(uefi::EndOfDevicePath));
};

}  // namespace tavrel::sim
