#include "base/debug.h"

#include "base/protocol.h"

namespace tavrel {
namespace {

constexpr Guid StringDataType = "92D11080-496F-4D95-BE7E-037488382B0A"_guid;
constexpr uint16_t StringDataSize = 20;
constexpr uint32_t AsciiStringType = 0;
constexpr uint32_t UnspecifiedSoftwareCode = 0x0300'0000;

struct DebugRecord {
  uefi::StatusCodeData Header{sizeof(uefi::StatusCodeData), StringDataSize, StringDataType};
  uint32_t StringType = AsciiStringType;
  const char* Text = nullptr;
  uint64_t Reserved = 0;
  std::array<char, 2008> Message;
};
static_assert(sizeof(DebugRecord) == 2048);

uefi::StatusCode* gStatusCode;

}  // namespace

Status ReportStatusCodeEx(uint32_t type, uint32_t value, const uefi::StatusCodeData* data) {
  if (gStatusCode == nullptr) gStatusCode = TRY(RequireProtocol<uefi::StatusCode>());
  return gStatusCode->ReportStatusCode(type, value, 0, nullptr, data);
}

void DebugVPrint(DebugLevel level, AsciiView format, FormatArguments arguments) {
  if (level == DebugLevel::None) return;
  DebugRecord record;
  record.Text = record.Message.data();
  const size_t length = AsciiVSPrint(record.Message, format, arguments);
  if (length == record.Message.size() - 1) {
    constexpr AsciiView Overflow = "... DEBUG BUFFER OVERFLOW!!!\n";
    std::ranges::copy(Overflow, record.Message.begin() + (length - Overflow.size()));
  }
  ReportStatusCodeEx(uefi::StatusCodeType::Debug, UnspecifiedSoftwareCode, &record.Header);
}

}  // namespace tavrel
