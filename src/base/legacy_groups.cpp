#include "base/legacy_groups.h"

namespace tavrel {

Result<LegacyGroup> ReadLegacyGroup(ByteReader& order) {
  const size_t offset = order.Position();
  const auto header = TRY(ReadAt<LegacyGroupHeader>(order.Rest()));
  if (header.Length < sizeof(header.Length)) return Status::InvalidParameter;
  return LegacyGroup{header.DeviceType, offset, TRY(order.Bytes(sizeof(header.DeviceType) + header.Length))};
}

Result<LegacyGroup> FindLegacyGroupAt(ByteSpan order, size_t entryOffset) {
  for (ByteReader in{order};;) {
    const LegacyGroup group = TRY(ReadLegacyGroup(in));
    if (entryOffset >= group.EntryOffset(0) && entryOffset < group.EntryOffset(group.EntryCount())) return group;
  }
}

Status AppendLegacyGroup(Buffer& order, uint32_t deviceType, std::span<const uint16_t> entries) {
  const LegacyGroupHeader header{deviceType, static_cast<uint16_t>(sizeof(header.Length) + entries.size_bytes())};
  TRY(order.AppendAll(BytesOf(header)));
  return order.AppendAll(BytesOfAll(entries));
}

Status WriteLegacyGroupEntries(MutableByteSpan order, size_t groupOffset, std::span<const uint16_t> entries) {
  ByteReader in{order};
  TRY(in.Seek(groupOffset));
  const LegacyGroup group = TRY(ReadLegacyGroup(in));
  if (group.EntryCount() != entries.size()) return Status::InvalidParameter;
  CopyBytes(order.subspan(group.EntryOffset(0)), BytesOfAll(entries));
  return Status::Success;
}

}  // namespace tavrel
