// Where the firmware enters the image. It stands alone so that a test image can bring its own.
#include "entry.h"

extern "C" tavrel::Status EfiMain(tavrel::Handle image, tavrel::uefi::SystemTable* systemTable) {
  return tavrel::ModuleEntryPoint(image, systemTable);
}
