# The pictures (docs/artwork.md): each generator gives a header and its share of the volume.

file(GLOB artwork_kit CONFIGURE_DEPENDS src/resources/artwork/kit/*.py)

# add_artwork(FOLDER HEADER_FOLDER [BOARD])
function(add_artwork folder header_folder)
  file(GLOB generators CONFIGURE_DEPENDS ${folder}/*.py)
  foreach(generator IN LISTS generators)
    cmake_path(GET generator STEM feature)
    file(GLOB drawings CONFIGURE_DEPENDS ${folder}/${feature}/*)
    set(pictures ${GENERATED_DIR}/${header_folder}/${feature})
    add_custom_command(
      OUTPUT ${pictures}.h ${pictures}/manifest
      COMMAND ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/compile_artwork.py ${generator} --header ${pictures}.h
              --folder ${pictures}
      DEPENDS ${generator} ${drawings} ${artwork_kit} tools/compile_artwork.py
      COMMENT "Drawing the artwork of ${feature}")
    add_volume_manifest(${pictures}/manifest ${ARGN})
    list(APPEND artwork_headers ${pictures}.h)
  endforeach()
  set(artwork_headers ${artwork_headers} PARENT_SCOPE)
endfunction()

add_artwork(src/resources/artwork resources/artwork)
add_artwork(refboard/artwork refboard/artwork BOARD)
add_custom_target(artwork DEPENDS ${artwork_headers})
add_dependencies(generated_headers artwork)
