// loader.efi: stands in for an operating system's loader. It prints how it was started, and gives up. Started with
// the argument "unconfigured" it is one that has run and finds nothing to do: it says so and ends with EFI_NOT_FOUND.
#include "base/format.h"
#include "base/protocol.h"
#include "base/variable.h"
#include "uefi/loaded_image.h"
#include "uefi/simple_text_output.h"

namespace tavrel {

extern "C" Status EfiMain(Handle image, uefi::SystemTable* systemTable) {
  UseSystemTable(systemTable);
  const auto* loaded = TRY(RequireProtocol<uefi::LoadedImage>(image));
  const String options =
      TRY(StringFromBytes({static_cast<const uint8_t*>(loaded->LoadOptions), loaded->LoadOptionsSize}));
  const auto current = TRY(GetVariable<uint16_t>(GlobalVariable(u"BootCurrent")));
  gST->ConOut->OutputString(gST->ConOut, TRY(Format(u"loader: Boot%04X (%s)\r\n", current, options.View())).CString());
  if (options.View() != u"unconfigured") return Status::Aborted;
  gST->ConOut->OutputString(gST->ConOut, u"loader: no configuration found\r\n");
  return Status::NotFound;
}

}  // namespace tavrel
