#include "sim/firmware_volume.h"

#include <list>

#include "base/protocol.h"
#include "sim/events.h"
#include "sim/handles.h"

namespace tavrel::sim {
namespace {

using uefi::FirmwareFileType;
using uefi::FirmwareVolume2;
using uefi::SectionType;

constexpr size_t FileAlignment = 8;
constexpr size_t SectionAlignment = 4;
constexpr uint8_t Erased = 0xFF;

struct VolumeHeader {
  std::array<uint8_t, 16> Zeros;
  Guid FileSystem;
  uint64_t Length;
  std::array<char, 4> Signature;
  uint32_t Attributes;
  uint16_t HeaderLength;
};

struct FileHeader {
  Guid Name;
  uint16_t Checksums;
  FirmwareFileType Type;
  uint8_t Attributes;
  uint32_t Size : 24;
  uint32_t State : 8;
};
static_assert(sizeof(FileHeader) == 24);

struct SectionHeader {
  uint32_t Size : 24;
  SectionType Type : 8;
};
static_assert(sizeof(SectionHeader) == 4);

struct PublishedVolume : FirmwareVolume2 {
  Volume Files;
};

std::list<PublishedVolume> gVolumes;

constexpr size_t AlignedUp(size_t offset, size_t alignment) { return (offset + alignment - 1) / alignment * alignment; }

Result<std::vector<FirmwareSection>> ParseSections(ByteSpan bytes) {
  std::vector<FirmwareSection> sections;
  for (ByteReader in{bytes}; !IsError(in.Seek(AlignedUp(in.Position(), SectionAlignment))) && !in.AtEnd();) {
    const auto header = TRY(in.Read<SectionHeader>());
    sections.push_back({header.Type, ToBytes(TRY(in.Bytes(header.Size - sizeof(header))))});
  }
  return sections;
}

Bytes JoinSections(const FirmwareFile& file) {
  Bytes bytes;
  for (const auto& [type, data] : file.Sections) {
    bytes.resize(AlignedUp(bytes.size(), SectionAlignment));
    Append(bytes, BytesOf(SectionHeader{static_cast<uint32_t>(sizeof(SectionHeader) + data.size()), type}));
    Append(bytes, data);
  }
  return bytes;
}

const Volume& FilesOf(FirmwareVolume2* self) { return static_cast<PublishedVolume*>(self)->Files; }

Result<const FirmwareFile*> RequireFile(FirmwareVolume2* self, const Guid* name) {
  RequireTpl(Tpl::Notify, "Reading a firmware volume");
  if (name == nullptr) return Status::InvalidParameter;
  const FirmwareFile* file = FindIf(FilesOf(self), [&](const FirmwareFile& it) { return it.Name == *name; });
  if (file == nullptr) return Status::NotFound;
  return file;
}

// A buffer that is too small is filled, and that is only a warning.
Status Deliver(ByteSpan data, void** buffer, size_t* size) {
  const size_t room = std::exchange(*size, data.size());
  if (*buffer == nullptr) return CopyToPool(data, buffer);
  return CopyBytes({static_cast<uint8_t*>(*buffer), room}, data) == data.size() ? Status::Success
                                                                                : Status::WarnBufferTooSmall;
}

Status ReadFile(FirmwareVolume2* self, const Guid* name, void** buffer, size_t* size, FirmwareFileType* type,
                uint32_t* attributes, uint32_t* authentication) {
  const FirmwareFile& file = *TRY(RequireFile(self, name));
  const Bytes data = JoinSections(file);
  *type = file.Type;
  *attributes = *authentication = 0;
  if (buffer != nullptr) return Deliver(data, buffer, size);
  *size = data.size();
  return Status::Success;
}

Status ReadSection(FirmwareVolume2* self, const Guid* name, SectionType type, size_t instance, void** buffer,
                   size_t* size, uint32_t* authentication) {
  const FirmwareSection* section = TRY(RequireFile(self, name))->FindSection(type, instance);
  if (section == nullptr) return Status::NotFound;
  *authentication = 0;
  return Deliver(section->Data, buffer, size);
}

Status GetNextFile(FirmwareVolume2* self, void* key, FirmwareFileType* type, Guid* name, uint32_t* attributes,
                   size_t* size) {
  for (auto& next = *static_cast<size_t*>(key); next < FilesOf(self).size();) {
    const FirmwareFile& file = FilesOf(self)[next++];
    if (*type != FirmwareFileType::All && *type != file.Type) continue;
    *name = file.Name;
    uint32_t authentication = 0;
    return ReadFile(self, name, nullptr, size, type, attributes, &authentication);
  }
  return Status::NotFound;
}

}  // namespace

const FirmwareSection* FirmwareFile::FindSection(SectionType type, size_t instance) const {
  return FindIf(Sections, [&](const FirmwareSection& section) { return section.Type == type && instance-- == 0; });
}

Result<Volume> ParseVolume(ByteSpan bytes) {
  const auto volumeHeader = TRY(ReadAt<VolumeHeader>(bytes));
  if (FieldText(volumeHeader.Signature) != "_FVH") return Status::VolumeCorrupted;
  ByteReader in{TRY(Slice(bytes, 0, volumeHeader.Length))};
  TRY(in.Skip(volumeHeader.HeaderLength));
  Volume volume;
  while (!IsError(in.Seek(AlignedUp(in.Position(), FileAlignment)))) {
    const auto header = in.Read<FileHeader>();
    if (!header || header->State == Erased) break;
    const ByteSpan contents = TRY(in.Bytes(header->Size - sizeof(FileHeader)));
    if (header->Type != FirmwareFileType::Pad)
      volume.push_back({header->Name, header->Type, TRY(ParseSections(contents))});
  }
  return volume;
}

Handle AddVolume(Volume volume) {
  const FirmwareVolume2 functions{
      .ReadFile = ReadFile, .ReadSection = ReadSection, .GetNextFile = GetNextFile, .KeySize = sizeof(size_t)};
  const FirmwareVolume2& protocol = gVolumes.emplace_back(functions, std::move(volume));
  const uefi::DevicePathNode node{uefi::DevicePathType::Media, uefi::MediaNode::FirmwareVolume,
                                  sizeof(node) + sizeof(Guid)};
  Handle handle = AddDevice(DevicePath{}.Then(node).Then(Guid{static_cast<uint32_t>(gVolumes.size())}));
  InstallProtocol(handle, protocol);
  return handle;
}

const Volume* VolumeOf(Handle handle) {
  const auto* protocol = HandleProtocol<FirmwareVolume2>(handle);
  const PublishedVolume* found = FindIf(gVolumes, [&](const FirmwareVolume2& it) { return &it == protocol; });
  return found != nullptr ? &found->Files : nullptr;
}

Handle AddVolumeFile(const Guid& name, ByteSpan data, std::optional<Guid> subtype) {
  FirmwareSection section{SectionType::Raw};
  if (subtype) section = {SectionType::FreeformSubtypeGuid, ToBytes(BytesOf(*subtype))};
  Append(section.Data, data);
  return AddVolume({{name, FirmwareFileType::Freeform, {std::move(section)}}});
}

void InstallFirmwareVolumes() { gVolumes.clear(); }

}  // namespace tavrel::sim
