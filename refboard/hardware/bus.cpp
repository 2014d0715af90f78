#include "refboard/hardware/bus.h"

#include "base/protocol.h"

namespace tavrel::refboard {
namespace {

constexpr uint32_t NobodyAnswers = UINT32_MAX;

List<Region> gRegions;

const Region* FindRegion(const HardwareAccess& access) {
  return FindIf(gRegions, [&](const Region& region) {
    return region.Space == access.Space && access.Address - region.Start < region.Length;
  });
}

uint32_t Read(const HardwareAccess* access) {
  const Region* region = FindRegion(*access);
  return region != nullptr ? region->Read(access->Address - region->Start, access->Size) : NobodyAnswers;
}

void Write(const HardwareAccess* access, uint32_t value) {
  if (const Region* region = FindRegion(*access)) region->Write(access->Address - region->Start, access->Size, value);
}

constexpr ForwardedHardwareProtocol Bus{Read, Write};

}  // namespace

Status StartBus() { return InstallOnNewHandle(Bus); }

Status AttachRegion(const Region& region) { return gRegions.Append(region); }

uint32_t ReadRegisters(ByteSpan registers, uint64_t offset, uint32_t size) {
  const auto bytes = Slice(registers, offset, size);
  return bytes ? ReadPadded<uint32_t>(*bytes) : NobodyAnswers;
}

void WriteRegisters(MutableByteSpan registers, uint64_t offset, uint32_t size, uint32_t value) {
  if (Slice(registers, offset, size)) CopyBytes(registers.subspan(offset, size), BytesOf(value));
}

}  // namespace tavrel::refboard
