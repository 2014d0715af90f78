// What the compiler and the standard headers call when a program has gone wrong. Nothing can be thrown in firmware,
// so each is a trap, which the firmware's exception handler reports with its address.
#include <cstddef>

namespace std {

void terminate() noexcept { __builtin_trap(); }
[[gnu::noreturn]] void __throw_bad_alloc() { __builtin_trap(); }
[[gnu::noreturn]] void __throw_bad_function_call() { __builtin_trap(); }
[[gnu::noreturn]] void __throw_length_error(const char*) { __builtin_trap(); }
[[gnu::noreturn]] void __throw_logic_error(const char*) { __builtin_trap(); }
[[gnu::noreturn]] void __throw_out_of_range(const char*) { __builtin_trap(); }
[[gnu::noreturn]] void __throw_out_of_range_fmt(const char*, ...) { __builtin_trap(); }

}  // namespace std

extern "C" [[gnu::noreturn]] void abort() { __builtin_trap(); }
extern "C" [[gnu::noreturn]] void __cxa_pure_virtual() { __builtin_trap(); }

// Every virtual destructor refers to these, though objects only ever go back to the pool through Owned.
void operator delete(void*) noexcept { __builtin_trap(); }
void operator delete(void*, size_t) noexcept { __builtin_trap(); }
