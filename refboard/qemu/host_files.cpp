// QEMU's firmware configuration device, through its DMA interface. Its numbers are big-endian.
#include "platform/hardware.h"
#include "refboard/qemu/qemu.h"

namespace tavrel::refboard {
namespace {

constexpr uint16_t DmaAddressHighPort = 0x514;
constexpr uint16_t DmaAddressLowPort = 0x518;
constexpr uint16_t DirectoryItem = 0x19;

struct DirectoryEntry {
  uint32_t Size;
  uint16_t Item;
  uint16_t Reserved;
  std::array<char, 56> Name;
};
static_assert(sizeof(DirectoryEntry) == 64);

struct DmaRequest {
  static constexpr uint32_t Read = 0x02;
  static constexpr uint32_t Select = 0x08;

  uint32_t Control;
  uint32_t Length;
  uint64_t Address;
};

// From the start of an item, or without one from where the last read ended.
Status Read(MutableByteSpan to, std::optional<uint16_t> item = std::nullopt) {
  const uint32_t control = DmaRequest::Read | (item ? DmaRequest::Select | *item << 16 : 0);
  volatile DmaRequest request{std::byteswap(control), std::byteswap<uint32_t>(to.size()),
                              std::byteswap(reinterpret_cast<uint64_t>(to.data()))};
  const auto address = reinterpret_cast<uint64_t>(&request);
  WritePort<uint32_t>(DmaAddressHighPort, std::byteswap<uint32_t>(address >> 32));
  WritePort<uint32_t>(DmaAddressLowPort, std::byteswap<uint32_t>(address));
  // The transfer is over when that write returns.
  return request.Control == 0 ? Status::Success : Status::DeviceError;
}

}  // namespace

Result<Buffer> ReadHostFile(AsciiView name) {
  uint32_t count = 0;
  TRY(Read(MutableBytesOf(count), DirectoryItem));
  for (count = std::byteswap(count); count > 0; --count) {
    DirectoryEntry entry{};
    TRY(Read(MutableBytesOf(entry)));
    if (FieldText(entry.Name) != name) continue;
    auto file = TRY(Buffer::Uninitialized(std::byteswap(entry.Size)));
    TRY(Read(file, std::byteswap(entry.Item)));
    return file;
  }
  return Status::NotFound;
}

}  // namespace tavrel::refboard
