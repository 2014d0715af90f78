// The network settings, which a page of the board edits. The description's compiler reads this file too.
#pragma once

#include "base/variable.h"
#include "protocols/board_variables.h"

namespace tavrel {

enum class DownloadServerChoice : uint8_t { GlobalServer, EuropeServer, MainServer, ChinaServer, NearestServer };

struct NetConfigData {
  std::array<uint8_t, 105> Board;  // For the board's own network drivers.
  DownloadServerChoice DownloadServer;
};
static_assert(sizeof(NetConfigData) == 106);

inline constexpr VariableName NetConfigVariable{u"NetConfigData", BoardVendorVariableGuid};

}  // namespace tavrel
