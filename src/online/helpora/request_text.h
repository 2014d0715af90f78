// The request as the mail interface takes it.
#pragma once

#include "online/helpora/request.h"
#include "protocols/board_info.h"

namespace tavrel {

struct MachineReports {
  String Configuration;
  String Monitor;
  String SetupItems;
};

// For what goes into a header: one line of Latin-1. Whatever else would lose its high byte on the way, and could come
// out as a line end or a terminator, so it becomes a question mark.
Result<String> ToHeaderText(StringView text);

Result<AsciiString> FormatRequestSubject(const SupportRequest& request, const FirmwareIdentity& board);
Result<AsciiString> FormatRequestBody(const SupportRequest& request, const FirmwareIdentity& board,
                                      const MachineReports& reports);

}  // namespace tavrel
