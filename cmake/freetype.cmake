# FreeType, built from Debian's source package with one configuration for the firmware and for Linux.

execute_process(COMMAND ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/fetch_source.py freetype OUTPUT_VARIABLE freetype_dir
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(freetype_sources base/ftbase.c base/ftdebug.c base/ftinit.c sfnt/sfnt.c smooth/smooth.c truetype/truetype.c)
list(TRANSFORM freetype_sources PREPEND ${freetype_dir}/src/)
set(freetype_config ${PROJECT_SOURCE_DIR}/src/display/fonts/freetype)

add_library(freetype STATIC ${freetype_sources} ${freetype_config}/jump.c)
target_include_directories(freetype SYSTEM PUBLIC ${freetype_dir}/include)
target_include_directories(freetype PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(freetype PRIVATE FT2_BUILD_LIBRARY PUBLIC
  FT_CONFIG_OPTIONS_H="display/fonts/freetype/options.h"
  FT_CONFIG_MODULES_H="display/fonts/freetype/modules.h"
  FT_CONFIG_STANDARD_LIBRARY_H="display/fonts/freetype/standard_library.h")
# Its drivers are called through pointers of another type, and its rasteriser keeps its cells on the stack.
target_compile_options(freetype PRIVATE -fno-sanitize=undefined -Wno-frame-larger-than)
