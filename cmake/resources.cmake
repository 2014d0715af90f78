# The compiled resources (docs/resources.md). The compilers leave unchanged products alone.

file(GLOB hii_tools CONFIGURE_DEPENDS tools/hii/*.py)

set(strings_source ${PROJECT_SOURCE_DIR}/src/resources/strings.toml)
set(strings_products ${GENERATED_DIR}/strings.hpk ${GENERATED_DIR}/resources/string_ids.h)
add_custom_command(
  OUTPUT ${strings_products}
  COMMAND ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/compile_strings.py ${strings_source} ${GENERATED_DIR}
  DEPENDS ${strings_source} tools/compile_strings.py ${hii_tools}
  COMMENT "Compiling the program's strings")

set(board_description ${PROJECT_SOURCE_DIR}/refboard/description)
file(GLOB_RECURSE board_sources CONFIGURE_DEPENDS ${board_description}/*.toml)
file(GLOB board_layouts CONFIGURE_DEPENDS src/protocols/*.h refboard/forms/layouts.h)
file(GLOB board_tools CONFIGURE_DEPENDS tools/board/*.py)
set(board_products setup_data.bin board_forms.hpk refboard/form_ids.h refboard/form_data.inc)
list(TRANSFORM board_products PREPEND ${GENERATED_DIR}/)
add_custom_command(
  OUTPUT ${board_products}
  COMMAND ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/compile_board.py ${board_description} ${GENERATED_DIR}
  DEPENDS ${board_sources} ${board_layouts} tools/compile_board.py ${board_tools} ${hii_tools}
  COMMENT "Compiling the board's description")

add_custom_target(resources DEPENDS ${strings_products} ${board_products})
add_dependencies(generated_headers resources)

add_volume_file(${DRIVER_FILE_GUID} ${GENERATED_DIR}/setup_data.bin SUBTYPE FE612B72-203C-47B1-8560-A66D946EB371)
