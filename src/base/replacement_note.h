// The note that says what a replacement's temporary file is to become (see FileReplacement). It lies on a medium that
// anything may have written, and a reset may have torn it.
#pragma once

#include "base/string.h"

namespace tavrel {

struct ReplacementNote {
  String Name;  // A file in the note's own folder.
  uint64_t Attributes = 0;
};

Result<Buffer> EncodeReplacementNote(StringView name, uint64_t attributes);
// Status::VolumeCorrupted for a note that is torn or names anything but a file beside it; any other failure says only
// that it could not be read now.
Result<ReplacementNote> ParseReplacementNote(ByteSpan bytes);

// The mark in a volume's root that names the folder of a replacement under way: a path from the root such as
// u"PROF\\2024", empty for the root itself. Torn or naming anything but a folder below the root:
// Status::VolumeCorrupted.
Result<Buffer> EncodeFolderMark(StringView folder);
Result<String> ParseFolderMark(ByteSpan bytes);

}  // namespace tavrel
