#include "refboard/log.h"

#include "base/protocol.h"
#include "uefi/status_code.h"

namespace tavrel::refboard {
namespace {

constexpr size_t LongestLine = 256;

struct StringRecord {
  static constexpr Guid Type = "92D11080-496F-4D95-BE7E-037488382B0A"_guid;
  static constexpr uint32_t Ascii = 0;

  uefi::StatusCodeData Header;
  uint32_t Encoding;
  const char* Text;
};

void (*gWrite)(AsciiView text);
const uefi::StatusCode* gFirmwareService;

void Write(AsciiView text) {
  if (gWrite != nullptr) gWrite(text);
}

void WriteLine(AsciiView prefix, AsciiView format, FormatArguments arguments) {
  std::array<char, LongestLine> line;
  size_t length = prefix.copy(line.data(), line.size());
  length += AsciiVSPrint(std::span{line}.subspan(length), format, arguments);
  line[length++] = '\n';
  Write({line.data(), length});
}

void WriteDebugMessage(const uefi::StatusCodeData* data) {
  if (data == nullptr || data->Type != StringRecord::Type) return;
  const auto& record = *reinterpret_cast<const StringRecord*>(data);
  if (record.Encoding == StringRecord::Ascii) Write(record.Text);
}

Status Report(uint32_t type, uint32_t value, uint32_t instance, const Guid* caller, const uefi::StatusCodeData* data) {
  if (type == uefi::StatusCodeType::Debug) {
    WriteDebugMessage(data);
  } else {
    const AsciiView kind = type == uefi::StatusCodeType::Progress ? "progress" : "error";
    WriteLine("status: ", "%a 0x%08X", PackArguments(kind, value));
  }
  if (gFirmwareService == nullptr) return Status::Success;
  return gFirmwareService->ReportStatusCode(type, value, instance, caller, data);
}

constexpr uefi::StatusCode LoggingService{Report};

}  // namespace

void UseLogWriter(void (*write)(AsciiView text)) { gWrite = write; }

// The firmware's own drivers have found their service by now and keep it, so only those that follow are logged.
Status StartStatusCodeLog() {
  const auto handles = LocateHandles(uefi::StatusCode::Id);
  if (!handles) return InstallOnNewHandle(LoggingService);
  const Handle handle = (*handles)[0];
  gFirmwareService = TRY(RequireProtocol<uefi::StatusCode>(handle));
  return gBS->ReinstallProtocolInterface(handle, &uefi::StatusCode::Id, gFirmwareService, &LoggingService);
}

void VLog(AsciiView format, FormatArguments arguments) { WriteLine("board: ", format, arguments); }

}  // namespace tavrel::refboard
