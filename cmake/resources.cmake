# The compiled resources (docs/resources.md). The compilers leave unchanged products alone.

file(GLOB hii_tools CONFIGURE_DEPENDS tools/hii/*.py)

set(strings_source ${PROJECT_SOURCE_DIR}/src/resources/strings.toml)
set(strings_products ${GENERATED_DIR}/strings.hpk ${GENERATED_DIR}/resources/string_ids.h)
add_custom_command(
  OUTPUT ${strings_products}
  COMMAND ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/compile_strings.py ${strings_source} ${GENERATED_DIR}
  DEPENDS ${strings_source} tools/compile_strings.py ${hii_tools}
  COMMENT "Compiling the program's strings")

add_custom_target(resources DEPENDS ${strings_products})
add_dependencies(generated_headers resources)
