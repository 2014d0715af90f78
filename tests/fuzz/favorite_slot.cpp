/*
 * Parses arbitrary bytes as a stored favorite, matches it against a SATA disk and a legacy device,
 * then stores and parses it again.
 */
#include "post/favorites/candidates.h"
#include "sim/storage/disk.h"
#include "tests/support/support.h"

namespace tavrel {
namespace {

Status Exercise(ByteSpan bytes) {
  const auto record = TRY(ParseBootFavorite(bytes));
  const sim::DevicePath path = sim::SataDisk().Path;
  const std::array<char, 32> serialNumber{"QM00001"};
  // The answers do not matter here; the comparison only has to cope with whatever record was
  // parsed.
  std::ignore = BootCandidate{.Device = path.AllBytes()}.IsMeantBy(record);
  std::ignore = BootCandidate{.IsLegacy = true, .Device = BytesOf(serialNumber)}.IsMeantBy(record);

  // An edit stores what it has read, and must lose none of it.
  const auto again = Must(ParseBootFavorite(Must(SerializeBootFavorite(record))));
  // The name has to end in a null that counts towards its size.
  if (record.Name.back() != 0 || again.Name != record.Name || again.Kind != record.Kind ||
      again.IsDefault != record.IsDefault || !SameBytes(again.Device, record.Device)) {
    __builtin_trap();
  }
  return Status::Success;
}

}  // namespace
}  // namespace tavrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavrel::sim::UsePoolOnly();
  tavrel::Exercise({data, size});
  return 0;
}
