#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

// `results` receives a pool block. `progress` is left at the end of the input, or at the part that was refused.
struct HiiConfigRouting {
  static constexpr Guid Id = "587E72D7-CC50-4F79-8209-CA291FC1A10F"_guid;

  Status (*ExtractConfig)(HiiConfigRouting* self, const char16_t* request, const char16_t** progress,
                          char16_t** results);
  Status (*ExportConfig)(HiiConfigRouting* self, char16_t** results);
  Status (*RouteConfig)(HiiConfigRouting* self, const char16_t* configuration, const char16_t** progress);
  Status (*BlockToConfig)(HiiConfigRouting* self, const char16_t* request, const uint8_t* block, size_t size,
                          char16_t** results, const char16_t** progress);
  // Leaves in `size` the index of the last byte written, or with BufferTooSmall the size needed.
  Status (*ConfigToBlock)(HiiConfigRouting* self, const char16_t* configuration, uint8_t* block, size_t* size,
                          const char16_t** progress);
  void* GetAltConfig;
};

}  // namespace tavrel::uefi
