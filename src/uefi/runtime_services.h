#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

inline constexpr Guid GlobalVariableGuid = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid;

namespace VariableAttribute {
inline constexpr uint32_t NonVolatile = 0x01;
inline constexpr uint32_t BootService = 0x02;
inline constexpr uint32_t Runtime = 0x04;

// The two usual combinations that the operating system can see.
inline constexpr uint32_t UntilReset = BootService | Runtime;
inline constexpr uint32_t Persistent = NonVolatile | BootService | Runtime;
}  // namespace VariableAttribute

struct Time {
  uint16_t Year;
  uint8_t Month;
  uint8_t Day;
  uint8_t Hour;
  uint8_t Minute;
  uint8_t Second;
  uint8_t Pad1;
  uint32_t Nanosecond;
  int16_t TimeZone;
  uint8_t Daylight;
  uint8_t Pad2;
};
static_assert(sizeof(Time) == 16);

enum class ResetType : uint32_t { Cold, Warm, Shutdown, PlatformSpecific };

struct RuntimeServices {
  TableHeader Header;

  Status (*GetTime)(Time* time, void* capabilities);
  Status (*SetTime)(const Time* time);
  Status (*GetWakeupTime)(bool* enabled, bool* pending, Time* time);
  Status (*SetWakeupTime)(bool enable, const Time* time);

  void* SetVirtualAddressMap;
  Status (*ConvertPointer)(size_t debugDisposition, void** address);

  Status (*GetVariable)(const char16_t* name, const Guid* vendor, uint32_t* attributes, size_t* size, void* data);
  Status (*GetNextVariableName)(size_t* nameSize, char16_t* name, Guid* vendor);
  Status (*SetVariable)(const char16_t* name, const Guid* vendor, uint32_t attributes, size_t size, const void* data);

  Status (*GetNextHighMonotonicCount)(uint32_t* count);
  void (*ResetSystem)(ResetType type, Status reason, size_t dataSize, const void* data);

  void* UpdateCapsule;
  void* QueryCapsuleCapabilities;
  Status (*QueryVariableInfo)(uint32_t attributes, uint64_t* storeSize, uint64_t* remaining, uint64_t* largestVariable);
};
static_assert(sizeof(RuntimeServices) == 136);

}  // namespace tavrel::uefi
