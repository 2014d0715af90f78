// The hexadecimal forms of HII configuration strings. Reading takes either case and stops at the first non-digit.
#pragma once

#include "base/string.h"

namespace tavrel {

// A name/value store holds a number of up to this many bytes; a wider value is a wide string.
inline constexpr size_t WidestConfigNumber = 8;

// The bytes as one number, last byte first, in capitals: 01 AB gives "AB01".
Result<String> BufferToHexString(ByteSpan bytes);
// The reverse: "123" gives 23 01. No digits give no bytes.
Result<Buffer> HexStringToBuffer(StringView text);

// A name/value store's value, in capitals: a number, or four digits for each character before the terminator.
Result<String> ValueToConfigHex(ByteSpan value);
// A wide string from four digits a character, padded or cut to `width` bytes. An incomplete last group is left out.
Result<Buffer> HexStringToBytesSwapped(StringView text, size_t width);

// The form of NAME=, in lower case: "A" gives "0041".
Result<String> UnicodeToConfigString(StringView text);
// The form of GUID= and PATH=, in memory order and lower case: 01 AB gives "01ab".
Result<String> BufferToConfigHex(ByteSpan bytes);

}  // namespace tavrel
