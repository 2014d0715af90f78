#include "base/firmware_volume.h"

#include "base/protocol.h"

namespace tavrel {
namespace {

Result<Buffer> FromFirstVolume(auto read) {
  for (const Handle handle : TRY(LocateHandles(uefi::FirmwareVolume2::Id))) {
    auto* volume = HandleProtocol<uefi::FirmwareVolume2>(handle);
    if (volume == nullptr) continue;
    if (auto data = read(*volume); data || data.Error() == Status::BufferTooSmall) return data;
  }
  return Status::NotFound;
}

}  // namespace

Result<Buffer> ReadSection(uefi::FirmwareVolume2& volume, const Guid& file, uefi::SectionType type, size_t instance) {
  void* data = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  TRY(volume.ReadSection(&volume, &file, type, instance, &data, &size, &authentication));
  return Buffer::Adopt(static_cast<uint8_t*>(data), size);
}

Result<Buffer> ReadSubtypeSection(uefi::FirmwareVolume2& volume, const Guid& file, const Guid& subtype) {
  for (size_t instance = 0;; ++instance) {
    const Buffer section = TRY(ReadSection(volume, file, uefi::SectionType::FreeformSubtypeGuid, instance));
    ByteReader in{section};
    if (const auto guid = in.Read<Guid>(); guid && *guid == subtype) return Buffer::CopyOf(in.Rest());
  }
}

Result<Buffer> ReadFvRawSection(const Guid& file, size_t instance) {
  return FromFirstVolume([&](auto& volume) { return ReadSection(volume, file, uefi::SectionType::Raw, instance); });
}

Result<Buffer> ReadFvSubtypeSection(const Guid& file, const Guid& subtype) {
  return FromFirstVolume([&](auto& volume) { return ReadSubtypeSection(volume, file, subtype); });
}

}  // namespace tavrel
