// The board's services around the start of a UEFI image. No member takes the interface as an argument.
#pragma once

#include "base/variable.h"

namespace tavrel {

// Keeps data for the time after the boot services: the ACPI root pointer, then the firmware's identity.
struct BootHandoffDataProtocol {
  static constexpr Guid Id = "01FA319E-C36C-4F19-9D9D-D0290DBEE928"_guid;
  static constexpr uint32_t PlainBytes = 16;

  void* Reserved0;
  Status (*Keep)(const void* data, uint32_t type, size_t size, size_t reserved);
};

// One byte. While it exists, the ACPI root pointer is not handed over.
inline constexpr VariableName ExitFlagName{u"Exitflag", BootHandoffDataProtocol::Id};

struct BoardBootServiceProtocol {
  static constexpr Guid Id = "A33319B5-8EE1-45E0-8C9F-809F5B0902CC"_guid;

  void (*BeforeBoot)();
  // The image has returned.
  void (*AfterLaunch)();
};

}  // namespace tavrel
