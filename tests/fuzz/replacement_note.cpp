#include "base/replacement_note.h"

#include "tests/support/support.h"

namespace tavrel {
namespace {

bool IsRefusal(Status status) { return status == Status::VolumeCorrupted || status == Status::OutOfResources; }

// What is read back is what was written, for both kinds of record.
Status Exercise(ByteSpan bytes) {
  if (const auto note = ParseReplacementNote(bytes)) {
    if (!SameBytes(TRY(EncodeReplacementNote(note->Name, note->Attributes)), bytes)) __builtin_trap();
  } else if (!IsRefusal(note.Error())) {
    __builtin_trap();
  }
  if (const auto folder = ParseFolderMark(bytes)) {
    // A folder below the root, by plain names alone.
    for (StringView path = *folder; !path.empty();) {
      const StringView part = TakeUntil(path, u'\\');
      if (part.empty() || part == u"." || part == u"..") __builtin_trap();
    }
    if (!SameBytes(TRY(EncodeFolderMark(*folder)), bytes)) __builtin_trap();
  } else if (!IsRefusal(folder.Error())) {
    __builtin_trap();
  }
  return Status::Success;
}

}  // namespace
}  // namespace tavrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavrel::sim::UsePoolOnly();
  std::ignore = tavrel::Exercise({data, size});
  return 0;
}
