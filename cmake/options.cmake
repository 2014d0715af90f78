# Compiler options of the four flavours (see CMakePresets.json).

add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Werror;-Wno-missing-field-initializers>")
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)

# What holds for all code that runs in firmware, also when it is built for Linux. Nothing runs constructors of
# globals there, and UEFI promises only 128 KiB of stack.
add_library(firmware_rules INTERFACE)
target_compile_options(firmware_rules INTERFACE -fno-exceptions -fno-rtti -fno-threadsafe-statics
                       -fno-c++-static-destructors -Wglobal-constructors -Wimplicit-fallthrough -Wvla)

if(TAVREL_FLAVOUR STREQUAL firmware)
  add_compile_options(-O2 -mno-red-zone -mno-stack-arg-probe -fno-stack-protector -ffunction-sections -fdata-sections
                      -Wframe-larger-than=16384)
elseif(TAVREL_FLAVOUR STREQUAL bench)
  add_compile_options(-O2)
  add_link_options(-fuse-ld=lld-19)
else()
  set(sanitizers -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all)
  add_compile_options(-O1 -gline-tables-only -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS ${sanitizers})
  add_link_options(-fuse-ld=lld-19 ${sanitizers})
  if(TAVREL_FLAVOUR STREQUAL fuzz)
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
endif()
