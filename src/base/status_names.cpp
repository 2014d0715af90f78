#include "base/format.h"

namespace tavrel {
namespace {

constexpr uint64_t VendorBit = uint64_t{1} << 62;
constexpr uint64_t PlatformBit = uint64_t{1} << 61;

constexpr AsciiView Common[] = {"EFI_SUCCESS", "EFI_WARN_UNKNOWN_GLYPH", "EFI_WARN_DELETE_FAILURE",
                                "EFI_WARN_WRITE_FAILURE", "EFI_WARN_BUFFER_TOO_SMALL"};
constexpr AsciiView PlatformWarnings[] = {"EFI_WARN_INTERRUPT_SOURCE_PENDING", "EFI_WARN_INTERRUPT_SOURCE_QUIESCED"};
constexpr AsciiView PlatformErrors[] = {"EFI_INTERRUPT_PENDING", "EFI_REQUEST_UNLOAD_IMAGE", "EFI_NOT_AVAILABLE_YET"};
constexpr AsciiView VendorErrors[] = {"", "EFI_DBE_EOF", "EFI_DBE_BOF"};
// clang-format off
constexpr AsciiView Errors[] = {
    "", "EFI_LOAD_ERROR", "EFI_INVALID_PARAMETER", "EFI_UNSUPPORTED", "EFI_BAD_BUFFER_SIZE", "EFI_BUFFER_TOO_SMALL",
    "EFI_NOT_READY", "EFI_DEVICE_ERROR", "EFI_WRITE_PROTECTED", "EFI_OUT_OF_RESOURCES", "EFI_VOLUME_CORRUPTED",
    "EFI_VOLUME_FULL", "EFI_NO_MEDIA", "EFI_MEDIA_CHANGED", "EFI_NOT_FOUND", "EFI_ACCESS_DENIED", "EFI_NO_RESPONSE",
    "EFI_NO_MAPPING", "EFI_TIMEOUT", "EFI_NOT_STARTED", "EFI_ALREADY_STARTED", "EFI_ABORTED", "EFI_ICMP_ERROR",
    "EFI_TFTP_ERROR", "EFI_PROTOCOL_ERROR", "EFI_INCOMPATIBLE_VERSION", "EFI_SECURITY_VIOLATION", "EFI_CRC_ERROR",
    "EFI_END_OF_MEDIA", "EFI_UNDEFINED_29", "EFI_UNDEFINED_30", "EFI_END_OF_FILE", "EFI_INVALID_LANGUAGE",
    "EFI_COMPROMISED_DATA", "EFI_IP_ADDRESS_CONFLICT", "EFI_HTTP_ERROR"};
// clang-format on

std::span<const AsciiView> NamesOfClass(uint64_t bits) {
  const bool error = (bits & StatusErrorBit) != 0;
  if ((bits & PlatformBit) != 0) return error ? std::span<const AsciiView>{PlatformErrors} : PlatformWarnings;
  if (error) return (bits & VendorBit) != 0 ? std::span<const AsciiView>{VendorErrors} : Errors;
  // A warning is named by its low bits alone, but only success is the plain zero.
  return (bits & VendorBit) != 0 && (bits & (PlatformBit - 1)) == 0 ? std::span<const AsciiView>{} : Common;
}

}  // namespace

AsciiView StatusToString(Status status) {
  const auto names = NamesOfClass(std::to_underlying(status));
  const uint64_t code = std::to_underlying(status) & (PlatformBit - 1);
  return code < names.size() ? names[code] : AsciiView{};
}

}  // namespace tavrel
