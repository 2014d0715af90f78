// loader.efi: stands in for an operating system's loader. It prints how it was started, and gives up.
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
  return Status::Aborted;
}

}  // namespace tavrel
