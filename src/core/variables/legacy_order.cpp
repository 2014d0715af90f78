#include "core/variables/legacy_order.h"

namespace tavrel {
namespace {

Result<LegacyGroup> FindGroup(ByteSpan order, uint32_t deviceType) {
  for (ByteReader in{order};;) {
    const LegacyGroup group = TRY(ReadLegacyGroup(in));
    if (group.DeviceType == deviceType) return group;
  }
}

}  // namespace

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

Result<Buffer> ReorderDefaultLegacyDevOrder(ByteSpan defaultOrder) {
  Buffer stored = TRY(GetVariableAlloc(LegacyDevOrderVariable));
  if (stored.size() != defaultOrder.size()) return Status::NotFound;
  for (ByteReader in{defaultOrder}; !in.AtEnd();) TRY(ReadLegacyGroup(in));

  Buffer reordered;
  for (ByteReader in{stored}; const auto group = ReadLegacyGroup(in);) {
    if (const auto match = FindGroup(defaultOrder, group->DeviceType)) TRY(reordered.AppendAll(match->Bytes));
    if (reordered.size() > stored.size()) break;
  }
  return reordered.size() == stored.size() ? std::move(reordered) : std::move(stored);
}

}  // namespace tavrel
