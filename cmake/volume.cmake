# What goes into the firmware volumes beside the driver. Files that stand in for those of a board's own firmware are
# marked BOARD: they go into the reference board's volume only, and tavrel.fv is without them.

set(DRIVER_FILE_GUID 7A1C94E2-3B6D-4C58-9F07-5E82D1A4B630)

function(note_for_volumes list)
  foreach(volume IN LISTS volumes)
    set_property(GLOBAL APPEND PROPERTY ${volume}_${list} ${ARGN})
  endforeach()
endfunction()

macro(parse_volume_arguments)
  cmake_parse_arguments(arg BOARD SUBTYPE "" ${ARGN})
  set(volumes board)
  if(NOT arg_BOARD)
    list(APPEND volumes product)
  endif()
endmacro()

# add_volume_file(GUID PATH [SUBTYPE GUID] [BOARD]): a raw section, or a freeform one of that subtype.
function(add_volume_file guid path)
  parse_volume_arguments(${ARGN})
  if(NOT arg_SUBTYPE)
    set(arg_SUBTYPE raw)
  endif()
  cmake_path(ABSOLUTE_PATH path)
  note_for_volumes(lines "${guid} ${arg_SUBTYPE} ${path}")
  note_for_volumes(inputs ${path})
endfunction()

# add_volume_manifest(PATH [BOARD]): all that a manifest lists (tools/pack_volume.py has its form). It may be
# generated, by a command that also makes the listed files.
function(add_volume_manifest path)
  parse_volume_arguments(${ARGN})
  cmake_path(ABSOLUTE_PATH path)
  note_for_volumes(manifests ${path})
  note_for_volumes(inputs ${path})
endfunction()

# Makes NAME.fv from a driver target and the `product` or the `board` files, of which it needs all to be known.
function(pack_volume name driver volume)
  foreach(list lines manifests inputs)
    get_property(${list} GLOBAL PROPERTY ${volume}_${list})
  endforeach()
  set(output ${FIRMWARE_DIR}/${name}.fv)
  set(manifest ${FIRMWARE_DIR}/${volume}.manifest)
  list(JOIN lines "\n" lines)
  file(CONFIGURE OUTPUT ${manifest} CONTENT "${lines}\n")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/pack_volume.py --driver $<TARGET_FILE:${driver}>
            --guid ${DRIVER_FILE_GUID} --output ${output} --depfile ${output}.d ${manifest} ${manifests}
    DEPENDS ${driver} ${manifest} ${inputs} tools/pack_volume.py
    DEPFILE ${output}.d
    COMMENT "Packing ${name}.fv")
  add_custom_target(${driver}_volume ALL DEPENDS ${output})
endfunction()
