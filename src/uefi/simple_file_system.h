#pragma once

#include "uefi/runtime_services.h"

namespace tavrel::uefi {

namespace FileMode {
inline constexpr uint64_t Read = 0x01;
inline constexpr uint64_t Write = 0x02;
inline constexpr uint64_t Create = uint64_t{1} << 63;
}  // namespace FileMode

namespace FileAttribute {
inline constexpr uint64_t ReadOnly = 0x01;
inline constexpr uint64_t Hidden = 0x02;
inline constexpr uint64_t System = 0x04;
inline constexpr uint64_t Directory = 0x10;
inline constexpr uint64_t Archive = 0x20;
}  // namespace FileAttribute

inline constexpr uint64_t EndOfFilePosition = ~uint64_t{0};

// The terminated file name follows, and counts in Size.
struct FileInfo {
  static constexpr Guid Id = "09576E92-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t Size;
  uint64_t FileSize;
  uint64_t PhysicalSize;
  Time CreateTime;
  Time LastAccessTime;
  Time ModificationTime;
  uint64_t Attribute;
};
static_assert(sizeof(FileInfo) == 80);

// The terminated volume label follows at once, and counts in Size.
#pragma pack(push, 4)
struct FileSystemInfo {
  static constexpr Guid Id = "09576E93-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t Size;
  bool ReadOnly;
  std::array<uint8_t, 7> Pad;
  uint64_t VolumeSize;
  uint64_t FreeSpace;
  uint32_t BlockSize;
};
#pragma pack(pop)
static_assert(sizeof(FileSystemInfo) == 36);

struct File {
  uint64_t Revision;
  Status (*Open)(File* self, File** opened, const char16_t* name, uint64_t mode, uint64_t attributes);
  Status (*Close)(File* self);
  Status (*Delete)(File* self);  // closes it too
  // A directory gives one FileInfo a call, and size 0 at its end.
  Status (*Read)(File* self, size_t* size, void* buffer);
  Status (*Write)(File* self, size_t* size, const void* buffer);
  Status (*GetPosition)(File* self, uint64_t* position);
  Status (*SetPosition)(File* self, uint64_t position);
  Status (*GetInfo)(File* self, const Guid* kind, size_t* size, void* buffer);
  Status (*SetInfo)(File* self, const Guid* kind, size_t size, const void* buffer);
  Status (*Flush)(File* self);
};

struct SimpleFileSystem {
  static constexpr Guid Id = "964E5B22-6459-11D2-8E39-00A0C969723B"_guid;

  uint64_t Revision;
  Status (*OpenVolume)(SimpleFileSystem* self, File** root);
};

}  // namespace tavrel::uefi
