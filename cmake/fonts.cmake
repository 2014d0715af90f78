# The font pack (docs/fonts.md). It does not build when a string has a character that no face has.

file(GLOB_RECURSE board_texts CONFIGURE_DEPENDS refboard/*.toml)
set(font_list ${PROJECT_SOURCE_DIR}/src/resources/fonts.toml)
set(font_pack ${GENERATED_DIR}/fonts.bin)
add_custom_command(
  OUTPUT ${font_pack}
  COMMAND ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/make_font_pack.py ${font_list} ${font_pack} ${strings_source}
          ${board_texts}
  DEPENDS ${font_list} ${strings_source} ${board_texts} tools/make_font_pack.py
  COMMENT "Making the font pack")
add_custom_target(font_pack DEPENDS ${font_pack})
add_dependencies(generated_headers font_pack)
add_volume_file(ACB93808-5A10-4A79-8446-9E7E5583E17C ${font_pack})
