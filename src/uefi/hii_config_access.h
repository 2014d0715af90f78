#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

enum class BrowserAction : size_t {
  Changing,
  Changed,
  Retrieve,
  FormOpen,
  FormClose,
  Submitted,
  DefaultStandard = 0x1000,
  DefaultManufacturing,
  DefaultSafe,
  DefaultPlatform = 0x2000,
  DefaultHardware = 0x3000,
  DefaultFirmware = 0x4000,
};

enum class BrowserActionRequest : size_t {
  None,
  Reset,
  Submit,
  Exit,
  FormSubmitExit,
  FormDiscardExit,
  FormApply,
  FormDiscard,
  Reconnect,
};

struct HiiConfigAccess {
  static constexpr Guid Id = "330D4706-F2A0-4E4F-A369-B66FA8D54385"_guid;

  // `results` receives a pool block.
  Status (*ExtractConfig)(HiiConfigAccess* self, const char16_t* request, const char16_t** progress,
                          char16_t** results);
  Status (*RouteConfig)(HiiConfigAccess* self, const char16_t* configuration, const char16_t** progress);
  // `type` is the IFR value type that says what `value` points at.
  Status (*Callback)(HiiConfigAccess* self, BrowserAction action, uint16_t questionId, uint8_t type, void* value,
                     BrowserActionRequest* request);
};

}  // namespace tavrel::uefi
