// The input is the results string that a driver hands to BrowserCallback, with one byte a character.
#include <cstdlib>

#include "core/browser/working_copy.h"
#include "core/forms/browser_data.h"
#include "core/variables/cache.h"
#include "core/variables/driver_call.h"
#include "sim/services.h"
#include "tests/support/fake_forms_driver.h"
#include "tests/support/minimal_setup_data.h"
#include "tests/support/support.h"

namespace tavrel {
namespace {

constexpr size_t StoreSize = 24;

// From here on the driver is being called.
void EnterCallback() {
  static FakeFormsDriver driver{vfr::FormSet({}, {vfr::VarStore(1, {}, "Data", StoreSize), vfr::Form(1, {})})};
  driver.Stores["Data"] = Bytes(StoreSize);
  static const MinimalSetupData setupData;
  Must(LoadSetupBrowserData());
  gDriverCall = DriverCall{driver.Hii(), Must(FindVariableByVarStoreId(1, driver.Hii()))};
}

Status Store(std::u16string results) {
  size_t size = (results.size() + 1) * sizeof(char16_t);
  return BrowserCallback(nullptr, &size, results.data(), false, nullptr, nullptr);
}

void Run(ByteSpan input) {
  const Buffer& entry = gVariableCache[gDriverCall->Variable];
  std::ranges::fill(gVariableCache[gDriverCall->Variable], 0x5A);
  const Status status = Store({input.begin(), input.end()});
  if (entry.size() != StoreSize || (IsError(status) && !SameBytes(entry, Bytes(StoreSize, 0x5A)))) std::abort();

  // What the driver reads back, it can store again without changing anything.
  const Bytes written = ToBytes(entry);
  std::array<char16_t, 128> results;
  size_t size = sizeof(results);
  Must(BrowserCallback(nullptr, &size, results.data(), true, nullptr, nullptr));
  Must(Store(results.data()));
  if (!SameBytes(entry, written)) std::abort();
}

}  // namespace
}  // namespace tavrel

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavrel::sim::StartServices();
  tavrel::EnterCallback();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavrel::Run({data, size});
  return 0;
}
