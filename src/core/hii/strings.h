// The strings of HII package lists: our own texts, and those of the drivers whose forms we show.
#pragma once

#include "base/string.h"

namespace tavrel {

inline constexpr StringId NoString = 0xFFFF;

// Our own package list; null when it could not be registered.
inline HiiHandle gHiiHandle;

// What a stored record has in place of our own handle, which is only known at run time. Every function here takes it.
inline HiiHandle OwnPackageMarker() { return reinterpret_cast<HiiHandle>(UINTPTR_MAX); }
inline HiiHandle ResolveHiiHandle(HiiHandle handle) { return handle == OwnPackageMarker() ? gHiiHandle : handle; }

// In the given language, or the current one. A string that is missing there comes in English or whatever there is.
Result<String> HiiGetString(HiiHandle handle, StringId id, AsciiView language = {});
// For showing: a string that cannot be had is empty.
String GetHiiStringSafe(HiiHandle handle, StringId id);
// One of our own texts, likewise.
inline String ProgramString(StringId id) { return GetHiiStringSafe(gHiiHandle, id); }

// A driver's prompt or title where it becomes part of one of our sentences or lines: the blanks with which the
// driver indents or pads it on its own page mean nothing there.
StringView WithoutPadding(StringView text);

// "en-US;de-DE"
Result<AsciiString> HiiGetSupportedLanguages(HiiHandle handle);

// Id 0 adds a new string. Status::InvalidLanguage when the package list has nothing like that language.
Result<StringId> HiiSetString(HiiHandle handle, StringId id, AsciiView language, StringView text);

// Adds a string that reads the same in every language of the platform.
Result<StringId> AddStringToHii(HiiHandle handle, StringView text);

// Sets a string in every language of the platform, or adds one for id 0, and returns its id.
Result<StringId> SetStringAllLanguages(HiiHandle handle, StringId id, StringView text);

}  // namespace tavrel
