#pragma once

#include <vector>

#include "base/protocol.h"
#include "uefi/legacy_bios.h"

namespace tavrel {

// A legacy BIOS that has nothing but a BBS table, for the test to fill.
struct FakeLegacyBios : uefi::LegacyBios {
  FakeLegacyBios() : uefi::LegacyBios{} {
    GetBbsInfo = [](uefi::LegacyBios* self, uint16_t* channelCount, uefi::HddInfo** channels, uint16_t* entryCount,
                    uefi::BbsEntry** entries) {
      auto& table = static_cast<FakeLegacyBios*>(self)->Table;
      *channelCount = 0;
      *channels = nullptr;
      *entryCount = static_cast<uint16_t>(table.size());
      *entries = table.data();
      return Status::Success;
    };
    InstallOnNewHandle<uefi::LegacyBios>(*this);
  }

  std::vector<uefi::BbsEntry> Table;
};

}  // namespace tavrel
