// Where drivers go, and how the user is asked. The download and the copy from the disc share these.
#pragma once

#include "base/string.h"
#include "protocols/post_manager.h"

namespace tavrel {

// Both answer Status::Aborted when the user closes the list, and Status::Unsupported when it would be empty.
Result<size_t> ChooseText(const PostManagerProtocol& postManager, StringId title, std::span<const String> texts);
Result<Handle> ChooseVolume(const PostManagerProtocol& postManager, StringId title, bool (*suits)(Handle volume));

// Whether a name from outside stays in the folder in which it is opened.
bool IsPlainFileName(StringView name);

// Names the files of a set that were replaced before the rest failed, on a line of its own; nothing when none were.
Result<String> ReplacedLine(const List<String>& replaced);

}  // namespace tavrel
