#include "base/replacement_note.h"

#include "tests/support/support.h"

namespace tavrel {
namespace {

Status Exercise(ByteSpan bytes) {
  const auto note = ParseReplacementNote(bytes);
  if (!note) {
    if (note.Error() != Status::VolumeCorrupted && note.Error() != Status::OutOfResources) __builtin_trap();
    return note.Error();
  }
  // What is read back is what was written.
  const Buffer again = TRY(EncodeReplacementNote(note->Name, note->Attributes));
  if (!SameBytes(again, bytes)) __builtin_trap();
  return Status::Success;
}

}  // namespace
}  // namespace tavrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavrel::sim::UsePoolOnly();
  std::ignore = tavrel::Exercise({data, size});
  return 0;
}
