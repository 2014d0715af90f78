/*
 * Decodes arbitrary bytes as a memory module's SPD image and describes the result: whatever they
 * hold, there must be a first line, and it must mention MB.
 */
#include "board/boarvix/components/dimm_slot.h"
#include "core/hii/protocols.h"
#include "sim/services.h"
#include "tests/support/support.h"

using namespace tavrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sim::StartServices();
  Must(HiiLocateProtocols());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InfoLines lines{NoString};
  DescribeModule(lines, DecodeSpd(ReadPadded<SpdImage>({data, size})));
  if (lines.Count() == 0 || !lines.Text(0).contains(u"MB")) __builtin_trap();
  return 0;
}
