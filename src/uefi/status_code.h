#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

// A kind, and for errors a severity.
namespace StatusCodeType {
inline constexpr uint32_t Progress = 0x01;
inline constexpr uint32_t Error = 0x02;
inline constexpr uint32_t Debug = 0x03;

inline constexpr uint32_t Minor = 0x4000'0000;
inline constexpr uint32_t Major = 0x8000'0000;
inline constexpr uint32_t Unrecovered = 0x9000'0000;

inline constexpr uint32_t MajorError = Error | Major;
}  // namespace StatusCodeType

// Size bytes follow, at HeaderSize.
struct StatusCodeData {
  uint16_t HeaderSize;
  uint16_t Size;
  Guid Type;
};
static_assert(sizeof(StatusCodeData) == 20);

struct StatusCode {
  static constexpr Guid Id = "D2B2B828-0826-48A7-B3DF-983C006024F0"_guid;

  Status (*ReportStatusCode)(uint32_t type, uint32_t value, uint32_t instance, const Guid* caller,
                             const StatusCodeData* data);
};

}  // namespace tavrel::uefi
