// What FreeType uses of the C library. In firmware, src/platform/runtime has the functions.
#pragma once

#include <limits.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#define ft_ptrdiff_t ptrdiff_t

#define FT_CHAR_BIT CHAR_BIT
#define FT_USHORT_MAX USHRT_MAX
#define FT_INT_MAX INT_MAX
#define FT_INT_MIN INT_MIN
#define FT_UINT_MAX UINT_MAX
#define FT_LONG_MIN LONG_MIN
#define FT_LONG_MAX LONG_MAX
#define FT_ULONG_MAX ULONG_MAX
#define FT_LLONG_MAX LLONG_MAX
#define FT_LLONG_MIN LLONG_MIN
#define FT_ULLONG_MAX ULLONG_MAX

#define ft_memchr memchr
#define ft_memcmp memcmp
#define ft_memcpy memcpy
#define ft_memmove memmove
#define ft_memset memset
#define ft_strcmp strcmp
#define ft_strlen strlen
#define ft_strncmp strncmp
#define ft_strstr strstr
#define ft_qsort qsort

// Our own jumps (jump.c), as the C library's need its unwinder on the firmware target. They follow the System V
// convention on both targets, so that the compiler saves whatever else the caller's convention preserves.
typedef void* FreeTypeJumpBuffer[8];
__attribute__((sysv_abi, returns_twice)) int FreeTypeSetJump(volatile void* buffer);
__attribute__((sysv_abi, noreturn)) void FreeTypeLongJump(volatile void* buffer, int result);

#define ft_jmp_buf FreeTypeJumpBuffer
#define ft_setjmp FreeTypeSetJump
#define ft_longjmp FreeTypeLongJump
