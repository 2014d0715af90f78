/*
 * Unpacks the first entry of arbitrary bytes, whose content must be neither empty nor above
 * LargestZipContent, then checks the whole archive, which may fail only as CompromisedData or
 * OutOfResources.
 */
#include "online/netrova/zip.h"

#include "sim/services.h"

using namespace tavrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sim::StartServices();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = UnpackFirstZipEntry({data, size});
  if (file && (file->empty() || file->size() > LargestZipContent)) __builtin_trap();
  const Status whole = CheckZipIsWhole({data, size});
  if (IsError(whole) && whole != Status::CompromisedData && whole != Status::OutOfResources) __builtin_trap();
  return 0;
}
