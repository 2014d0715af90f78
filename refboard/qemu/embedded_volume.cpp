#include "refboard/qemu/qemu.h"

// The volume that is packed just before this file is compiled.
asm(R"(
  .section .rdata, "dr"
  .balign 16
VolumeStart:
  .incbin ")" VOLUME_PATH R"("
VolumeEnd:
  .text
)");

extern "C" const uint8_t VolumeStart[], VolumeEnd[];

namespace tavrel::refboard {

ByteSpan EmbeddedVolume() { return {VolumeStart, VolumeEnd}; }

}  // namespace tavrel::refboard
