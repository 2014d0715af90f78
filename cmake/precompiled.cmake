# Most of a small file's compile time goes into the same few headers. A compiler cache shares its results between
# build folders only without precompiled ones, so it is one or the other.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_DISABLE_PRECOMPILE_HEADERS ON)
endif()

function(precompile target)
  list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE headers)
  target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${headers}>")
endfunction()

set(base_headers src/base/event.h src/base/format.h src/base/protocol.h src/base/scope.h)
