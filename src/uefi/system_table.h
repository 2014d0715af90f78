#pragma once

#include "uefi/boot_services.h"
#include "uefi/runtime_services.h"

namespace tavrel {
namespace uefi {

struct SimpleTextInput;
struct SimpleTextOutput;

struct ConfigurationTableEntry {
  Guid VendorGuid;
  void* VendorTable;
};

struct SystemTable {
  TableHeader Header;
  const char16_t* FirmwareVendor;
  uint32_t FirmwareRevision;
  Handle ConsoleInHandle;
  SimpleTextInput* ConIn;
  Handle ConsoleOutHandle;
  SimpleTextOutput* ConOut;
  Handle StandardErrorHandle;
  SimpleTextOutput* StdErr;
  RuntimeServices* Runtime;
  BootServices* Boot;
  size_t ConfigurationTableCount;
  ConfigurationTableEntry* ConfigurationTable;
};
static_assert(sizeof(SystemTable) == 120);

}  // namespace uefi

// Set once, first thing in an image's entry point.
inline uefi::SystemTable* gST;
inline uefi::BootServices* gBS;
inline uefi::RuntimeServices* gRT;

inline void UseSystemTable(uefi::SystemTable* table) {
  gST = table;
  gBS = table->Boot;
  gRT = table->Runtime;
}

}  // namespace tavrel
