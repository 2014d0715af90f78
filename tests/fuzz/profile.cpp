/*
 * Feeds arbitrary bytes to the profile parser and to the restoring of user defaults, against a
 * cache filled with one marker byte. A run aborts if the password bytes at the front of the first
 * variable have changed, or if a refused restore has changed any variable at all. Each restore
 * loads the cache anew, so what one attempt wrote cannot hide or cause a failure in the next.
 */
#include <cstdlib>

#include "base/byte_sum.h"
#include "board/profiles/profile_file.h"
#include "core/variables/cache.h"
#include "protocols/chipset_setup.h"
#include "protocols/password_variable.h"
#include "tests/support/support.h"

namespace {

using namespace tavrel;

constexpr uint8_t Untouched = 0xA5;
constexpr size_t PasswordBytes = offsetof(PasswordVariable, QuietBoot);
constexpr VariableName Variables[] = {
    {PasswordVariableName, PasswordVariableGuid}, SetupVariableName, UsbSupportName, ChipsetSetupName};

void LoadCache() {
  gVariableList = *List<VariableRecord>::WithSize(std::size(Variables));
  gVariableCache = *VariableCache::WithSize(std::size(Variables));
  for (size_t index = 0; index < std::size(Variables); ++index) {
    gVariableList[index].Vendor = Variables[index].Vendor;
    SetFieldText(gVariableList[index].Name, Variables[index].Name);
    gVariableCache[index] = *Buffer::CopyOf(Bytes(sizeof(PasswordVariable), Untouched));
  }
}

bool IsUntouched(ByteSpan bytes) { return std::ranges::count(bytes, Untouched) == std::ssize(bytes); }

void Restore(ByteSpan settings) {
  LoadCache();
  const bool refused = IsError(RestoreUserDefault(settings));
  if (!IsUntouched(ByteSpan{gVariableCache[0]}.first(PasswordBytes))) std::abort();
  // A refusal must come before the first write: a restore that fails halfway would leave some
  // markers overwritten.
  if (refused && !std::ranges::all_of(gVariableCache, IsUntouched)) std::abort();
}

void Load(ByteSpan file) {
  constexpr BoardInfoProtocol Board{.BoardName = "Board", .FirmwareVersion = "1"};
  if (const auto profile = ParseProfileFile(file); profile && IsMadeBy(profile->Header, Board))
    Restore(profile->Settings);
}

}  // namespace

// The input is tried as a file, as the start of a file with the right size and sum, and from its header on as a slot.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sim::UsePoolOnly();
  const ByteSpan input{data, size};
  Load(input);

  Bytes whole = ToBytes(input);
  whole.resize(std::max(size, UsualProfileFileSize));
  // The last byte takes up the difference, so that all bytes add up to zero modulo 256. An input
  // of 01 02 is padded with zeros and ends in FD.
  whole.back() -= SumOfBytes(input);
  Load(whole);

  // An input shorter than the header gives empty settings, not an offset beyond its end.
  Restore(input.subspan(std::min(size, sizeof(ProfileFileHeader))));
  return 0;
}
