// Debug messages and progress codes. They go to the platform's status-code service, never to the screen.
#pragma once

#include "base/format.h"
#include "uefi/status_code.h"

namespace tavrel {

enum class DebugLevel : uint32_t { None = 0, Info = 0x40, Error = 0x8000'0000 };

// `type` is made of uefi::StatusCodeType. Without the service the record is dropped, and the status says why.
Status ReportStatusCodeEx(uint32_t type, uint32_t value, const uefi::StatusCodeData* data = nullptr);

void DebugVPrint(DebugLevel level, AsciiView format, FormatArguments arguments);

void DebugPrint(DebugLevel level, AsciiView format, const auto&... arguments) {
  DebugVPrint(level, format, PackArguments(arguments...));
}

}  // namespace tavrel
