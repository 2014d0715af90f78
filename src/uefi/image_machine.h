// Which processor a program file is built for, as its header says.
#pragma once

#include "uefi/types.h"

namespace tavrel::uefi {

enum class ImageMachine : uint16_t { Ia32 = 0x014C, Ebc = 0x0EBC, X64 = 0x8664, Arm = 0x01C2, Aarch64 = 0xAA64 };

#if defined(__x86_64__)
inline constexpr ImageMachine NativeMachine = ImageMachine::X64;
#elif defined(__aarch64__)
inline constexpr ImageMachine NativeMachine = ImageMachine::Aarch64;
#elif defined(__i386__)
inline constexpr ImageMachine NativeMachine = ImageMachine::Ia32;
#else
#error "No image machine for this processor"
#endif

}  // namespace tavrel::uefi
