// The vocabulary shared by all UEFI interfaces. UINTN is size_t, BOOLEAN is bool and CHAR16 is char16_t.
// No calling convention is spelt out: the firmware target's own is UEFI's, and on Linux both sides are ours.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/guid.h"
#include "uefi/status.h"

namespace tavrel {

using Handle = struct OpaqueHandle*;
using EventHandle = struct OpaqueEvent*;
using HiiHandle = struct OpaqueHiiHandle*;
using StringId = uint16_t;

enum class Tpl : size_t { Application = 4, Callback = 8, Notify = 16, HighLevel = 31 };

// One screen pixel, 0xAARRGGBB: in memory blue comes first, as graphics output wants it.
using Pixel = uint32_t;

namespace uefi {

struct TableHeader {
  uint64_t Signature;
  uint32_t Revision;
  uint32_t HeaderSize;
  uint32_t Crc32;
  uint32_t Reserved;
};
static_assert(sizeof(TableHeader) == 24);

}  // namespace uefi
}  // namespace tavrel
