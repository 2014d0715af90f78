#include "post/legacy/bbs_table.h"

#include "base/protocol.h"

namespace tavrel {

Result<DevicePathView> BbsTable::PathOf(size_t index) const {
  const uefi::BbsEntry* entry = At(index);
  if (entry == nullptr || entry->DeviceHandle == nullptr) return Status::NotFound;
  return DevicePathView::OfHandle(entry->DeviceHandle);
}

Result<BbsTable> GetBbsTable() {
  auto* bios = TRY(RequireProtocol<uefi::LegacyBios>());
  uint16_t channelCount = 0;
  uefi::HddInfo* channels = nullptr;
  uint16_t entryCount = 0;
  uefi::BbsEntry* entries = nullptr;
  TRY(bios->GetBbsInfo(bios, &channelCount, &channels, &entryCount, &entries));
  BbsTable table;
  if (entries != nullptr) table.Entries = {entries, entryCount};
  if (channels != nullptr) table.Channels = {channels, channelCount};
  return table;
}

}  // namespace tavrel
