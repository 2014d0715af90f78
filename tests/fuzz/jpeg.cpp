/*
 * Decodes arbitrary bytes as a JPEG and applies the shared picture checks.
 */
#include "display/images/jpeg.h"

#include "tests/fuzz/image_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return tavrel::CheckDecoder(tavrel::DecodeJpegToBlt, {data, size});
}
