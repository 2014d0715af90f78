#include "refboard/overlay_driver/memory_attributes.h"

#include "base/bytes.h"
#include "base/event.h"
#include "base/protocol.h"
#include "uefi/loaded_image.h"

namespace tavrel::refboard {
namespace {

constexpr Guid MemoryAttributesTableId = "DCFA911D-26EB-469F-A220-38B7DC461220"_guid;
constexpr uint64_t PageSize = 4096;
constexpr uint64_t ReadOnly = 0x20000;
constexpr uint64_t NotExecutable = 0x4000;
constexpr uint32_t CodeSection = 0x20;

struct TableHeader {
  uint32_t Version;
  uint32_t NumberOfEntries;
  uint32_t DescriptorSize;
  uint32_t Flags;
};
static_assert(sizeof(TableHeader) == 16);

struct Descriptor {
  uint32_t Type;
  uint32_t Pad;
  uint64_t PhysicalStart;
  uint64_t VirtualStart;
  uint64_t NumberOfPages;
  uint64_t Attribute;
};
static_assert(sizeof(Descriptor) == 40);

struct PageRange {
  uint64_t Start = 0;
  uint64_t End = 0;
};

// Room for the firmware's table with each of our code ranges cutting one of its entries in three.
constexpr size_t TableRoom = 16384;
constexpr size_t MostCodeRanges = 4;

std::array<PageRange, MostCodeRanges> gCode;
size_t gCodeRanges = 0;
uint8_t* gTable = nullptr;
Event gExitBootServices;

Status FindCode(const uefi::LoadedImage& loaded) {
  const ByteSpan image{static_cast<const uint8_t*>(loaded.ImageBase), loaded.ImageSize};
  const auto headers = TRY(ReadAt<uint32_t>(image, 0x3C));
  if (TRY(ReadAt<uint32_t>(image, headers)) != 0x4550) return Status::Unsupported;
  const uint16_t sections = TRY(ReadAt<uint16_t>(image, headers + 6));
  const uint16_t optionalSize = TRY(ReadAt<uint16_t>(image, headers + 20));
  const uint64_t base = reinterpret_cast<uintptr_t>(loaded.ImageBase);
  for (size_t index = 0; index < sections; ++index) {
    const size_t section = headers + 24 + optionalSize + index * 40;
    if ((TRY(ReadAt<uint32_t>(image, section + 36)) & CodeSection) == 0) continue;
    if (gCodeRanges == gCode.size()) return Status::OutOfResources;
    const uint64_t start = base + TRY(ReadAt<uint32_t>(image, section + 12));
    const uint64_t end = start + TRY(ReadAt<uint32_t>(image, section + 8));
    gCode[gCodeRanges++] = {start & ~(PageSize - 1), (end + PageSize - 1) & ~(PageSize - 1)};
  }
  return gCodeRanges == 0 ? Status::NotFound : Status::Success;
}

// Copies the firmware's table into ours, cutting the code out of the entries that hold it. False when it does not fit.
bool Rewrite(const TableHeader& firmware, const uint8_t* entries) {
  uint8_t* out = gTable + sizeof(TableHeader);
  const uint8_t* end = gTable + TableRoom;
  uint32_t count = 0;
  bool fits = true;
  const auto put = [&](const Descriptor& model, uint64_t start, uint64_t stop, uint64_t attribute) {
    if (start >= stop) return;
    if (out + firmware.DescriptorSize > end) {
      fits = false;
      return;
    }
    Descriptor piece = model;
    piece.VirtualStart = 0;
    piece.PhysicalStart = start;
    piece.NumberOfPages = (stop - start) / PageSize;
    piece.Attribute = attribute;
    CopyBytes({out, firmware.DescriptorSize}, BytesOf(piece));
    out += firmware.DescriptorSize;
    ++count;
  };
  for (uint32_t index = 0; index < firmware.NumberOfEntries; ++index) {
    Descriptor entry{};
    CopyBytes(MutableBytesOf(entry), {entries + index * firmware.DescriptorSize, sizeof(Descriptor)});
    uint64_t at = entry.PhysicalStart;
    const uint64_t stop = at + entry.NumberOfPages * PageSize;
    const bool runtimeCode = entry.Type == static_cast<uint32_t>(uefi::MemoryType::RuntimeServicesCode);
    for (const PageRange& code : std::span{gCode}.first(gCodeRanges)) {
      if (!runtimeCode || code.End <= at || code.Start >= stop) continue;
      const uint64_t from = std::max(code.Start, at);
      const uint64_t to = std::min(code.End, stop);
      put(entry, at, from, entry.Attribute);
      put(entry, from, to, (entry.Attribute & ~NotExecutable) | ReadOnly);
      at = to;
    }
    put(entry, at, stop, entry.Attribute);
  }
  TableHeader header = firmware;
  header.NumberOfEntries = count;
  CopyBytes({gTable, sizeof(header)}, BytesOf(header));
  return fits;
}

// Nothing can allocate runtime memory after this, so the firmware rebuilds its table no more.
void PublishOurTable(EventHandle, void*) {
  for (auto& entry : std::span{gST->ConfigurationTable, gST->ConfigurationTableCount}) {
    if (entry.VendorGuid != MemoryAttributesTableId || entry.VendorTable == gTable) continue;
    const auto* firmware = static_cast<const uint8_t*>(entry.VendorTable);
    TableHeader header{};
    CopyBytes(MutableBytesOf(header), {firmware, sizeof(header)});
    if (header.DescriptorSize < sizeof(Descriptor)) return;
    if (Rewrite(header, firmware + sizeof(header))) entry.VendorTable = gTable;
  }
}

}  // namespace

Status RecordCodeOf(Handle image) {
  TRY(FindCode(*TRY(RequireProtocol<uefi::LoadedImage>(image))));
  void* table = nullptr;
  TRY(gBS->AllocatePool(uefi::MemoryType::RuntimeServicesData, TableRoom, &table));
  gTable = static_cast<uint8_t*>(table);
  gExitBootServices = TRY(Event::InGroup(uefi::ExitBootServicesEventGroup, PublishOurTable));
  return Status::Success;
}

}  // namespace tavrel::refboard
