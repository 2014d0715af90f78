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
