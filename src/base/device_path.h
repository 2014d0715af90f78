// Device paths. Once a path is a view or an owner it is known to be well-formed, and can be walked without care.
#pragma once

#include <iterator>

#include "base/string.h"
#include "uefi/device_path.h"

namespace tavrel {

// One node. Its length is right for the path, but may be too short for its type.
struct PathNode {
  ByteSpan Bytes;

  uefi::DevicePathType Type() const { return Header().Type; }
  uint8_t SubType() const { return Header().SubType; }
  bool Is(uefi::DevicePathType type, uint8_t subType) const { return Type() == type && SubType() == subType; }
  // What follows the header.
  ByteSpan Data() const { return Bytes.subspan(sizeof(uefi::DevicePathNode)); }

  // As one of the node structs of uefi/device_path.h; nothing when it is of another type or too short.
  template <typename Layout>
  std::optional<Layout> As() const {
    constexpr uefi::DevicePathNode Wanted = Layout{}.Header;
    if (!Is(Wanted.Type, Wanted.SubType) || Bytes.size() < sizeof(Layout)) return std::nullopt;
    return ReadPadded<Layout>(Bytes);
  }

 private:
  uefi::DevicePathNode Header() const { return ReadPadded<uefi::DevicePathNode>(Bytes); }
};

// A path in somebody else's memory, as a range of its nodes without the one that ends it.
class DevicePathView {
 public:
  class Iterator {
   public:
    using value_type = PathNode;
    using difference_type = ptrdiff_t;

    Iterator() = default;
    explicit Iterator(ByteSpan rest) : rest_{rest} {}

    PathNode operator*() const { return {rest_.first(ReadPadded<uefi::DevicePathNode>(rest_).Length)}; }
    Iterator& operator++() { return *this = Iterator{rest_.subspan((**this).Bytes.size())}; }
    Iterator operator++(int) { return std::exchange(*this, ++Iterator{*this}); }
    bool operator==(const Iterator& other) const { return rest_.data() == other.rest_.data(); }

   private:
    friend DevicePathView;
    ByteSpan rest_;
  };

  // The path without nodes.
  DevicePathView() : bytes_{BytesOf(uefi::EndOfDevicePath)} {}

  // The path that untrusted bytes begin with. InvalidParameter for a malformed node, Truncated without an end node.
  static Result<DevicePathView> Validate(ByteSpan bytes);
  // A path that firmware hands us without a size. InvalidParameter for null or a malformed node.
  static Result<DevicePathView> FromFirmware(const uefi::DevicePathNode* path);
  static Result<DevicePathView> OfHandle(Handle handle);

  Iterator begin() const { return Iterator{bytes_}; }
  Iterator end() const { return Iterator{bytes_.subspan(NodeBytes().size())}; }
  bool empty() const { return NodeBytes().empty(); }

  // The end node stands in for a node that is not there.
  PathNode FirstNode() const { return *begin(); }
  PathNode LastNode() const;
  // The path from that node on.
  static DevicePathView From(Iterator node) { return DevicePathView{node.rest_}; }

  // With the end node and without it.
  ByteSpan Bytes() const { return bytes_; }
  ByteSpan NodeBytes() const { return bytes_.first(bytes_.size() - sizeof(uefi::DevicePathNode)); }
  // For the firmware.
  const uefi::DevicePathNode* Raw() const { return reinterpret_cast<const uefi::DevicePathNode*>(bytes_.data()); }

  friend bool operator==(DevicePathView a, DevicePathView b) { return SameBytes(a.NodeBytes(), b.NodeBytes()); }

 private:
  friend class DevicePath;
  explicit DevicePathView(ByteSpan bytes) : bytes_{bytes} {}

  ByteSpan bytes_;
};

// A path of our own.
class DevicePath {
 public:
  static Result<DevicePath> CopyOf(DevicePathView path);
  // A copy of what DevicePathView::Validate finds.
  static Result<DevicePath> Validate(ByteSpan bytes);
  // The nodes of both runs of bytes, and an end node.
  static Result<DevicePath> FromNodes(ByteSpan nodes, ByteSpan moreNodes = {});

  DevicePathView View() const { return bytes_.empty() ? DevicePathView{} : DevicePathView{bytes_}; }
  operator DevicePathView() const { return View(); }

  auto begin() const { return View().begin(); }
  auto end() const { return View().end(); }
  ByteSpan Bytes() const { return View().Bytes(); }
  const uefi::DevicePathNode* Raw() const { return View().Raw(); }

 private:
  Buffer bytes_;
};

Result<DevicePath> AppendDevicePath(DevicePathView first, DevicePathView second);
Result<DevicePath> AppendDevicePathNode(DevicePathView path, ByteSpan node);
// Status::NotFound when no node would remain.
Result<DevicePath> TrimLastDevicePathNode(DevicePathView path);
// The device's path and the file's name; the name alone when there is no device or it has no path.
Result<DevicePath> BuildFileDevicePath(Handle device, StringView fileName);

struct LocatedDevice {
  Handle Device;
  // The part of the path that lies beyond that handle.
  DevicePathView Rest;
};

// The handle with that protocol whose own path covers the most of the given one.
Result<LocatedDevice> LocateDevicePath(const Guid& protocol, DevicePathView path);

}  // namespace tavrel
