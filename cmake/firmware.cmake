# The products: tavrel.efi and tavrel.fv for a board; refboard.efi, with refboard.fv inside, for QEMU; and a volume
# for each probe of the QEMU scenarios.

glob_sources(runtime_sources src/platform/runtime)
add_library(runtime OBJECT ${runtime_sources})
# Or the compiler would turn the loops of memcpy into a call of memcpy.
target_compile_options(runtime PRIVATE -fno-builtin)
target_link_libraries(runtime PRIVATE firmware_rules)

# The image loader publishes a resource of type HII as the package list on the image handle.
file(CONFIGURE OUTPUT strings.rc CONTENT "1 HII \"${GENERATED_DIR}/strings.hpk\"\n")
set(strings_resource ${FIRMWARE_DIR}/strings.res.obj)
add_custom_command(
  OUTPUT ${strings_resource}
  COMMAND llvm-rc-19 /no-preprocess /fo strings.res strings.rc
  COMMAND llvm-cvtres-19 /machine:x64 /timestamp:0 /out:${strings_resource} strings.res
  DEPENDS ${GENERATED_DIR}/strings.hpk
  COMMENT "Wrapping the strings as a resource")
add_custom_target(strings_resource DEPENDS ${strings_resource})

# The sources must define EfiMain. NAME.map tells which function an address of a crash report lies in.
function(add_image name subsystem)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE runtime firmware_rules)
  target_link_options(${name} PRIVATE /subsystem:${subsystem} /entry:EfiMain /dll /noimplib /base:0 /opt:ref
                      /exclude-all-symbols /auto-import:no /runtime-pseudo-reloc:no /timestamp:0 /map:${name}.map)
endfunction()

function(add_driver name hardware)
  add_image(${name} efi_boot_service_driver ${strings_resource} ${ARGN})
  add_dependencies(${name} strings_resource generated_headers)
  target_link_libraries(${name} PRIVATE driver ${hardware}_hardware)
endfunction()

add_driver(tavrel direct src/efi_main.cpp)
pack_volume(tavrel tavrel product)

add_driver(tavrel_forwarded forwarded src/efi_main.cpp)
pack_volume(refboard tavrel_forwarded board)

# The board's variable overlay, which must outlast boot services. QEMU loads it as the option ROM of the flash part.
glob_sources(overlay_driver_sources refboard/overlay_driver)
add_image(variable_overlay efi_runtime_driver ${overlay_driver_sources})
target_link_libraries(variable_overlay PRIVATE refboard)

glob_sources(qemu_sources refboard/qemu)
add_image(refboard_image efi_application ${qemu_sources})
# A compiler cache cannot see the volume that the assembler includes, and would hand back an old one.
set_target_properties(refboard_image PROPERTIES OUTPUT_NAME refboard CXX_COMPILER_LAUNCHER "")
add_dependencies(refboard_image tavrel_forwarded_volume)
target_link_libraries(refboard_image PRIVATE refboard direct_hardware)
set_source_files_properties(refboard/qemu/embedded_volume.cpp PROPERTIES OBJECT_DEPENDS ${FIRMWARE_DIR}/refboard.fv
                            COMPILE_DEFINITIONS VOLUME_PATH="${FIRMWARE_DIR}/refboard.fv")

add_image(flash_driver efi_boot_service_driver refboard/flash_driver/main.cpp)
target_link_libraries(flash_driver PRIVATE base)

add_library(probe_main OBJECT tests/vm/probe_main.cpp)
target_include_directories(probe_main PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(probe_main PRIVATE driver firmware_rules)
add_dependencies(probe_main generated_headers)

glob_sources(probe_sources tests/vm/probes)
foreach(source IN LISTS probe_sources)
  cmake_path(GET source STEM name)
  add_driver(probe_${name} forwarded ${source})
  target_link_libraries(probe_${name} PRIVATE probe_main)
  pack_volume(probe_${name} probe_${name} board)
endforeach()

add_image(loader efi_application tests/vm/boot/loader.cpp)
target_link_libraries(loader PRIVATE base)

# Another maker's driver, whose forms break the rules; a scenario loads it as a card's option ROM.
set(foreign_forms ${FIRMWARE_DIR}/foreign_forms.bin)
add_custom_command(
  OUTPUT ${foreign_forms}
  COMMAND ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/make_foreign_forms.py ${foreign_forms}
  DEPENDS tools/make_foreign_forms.py ${hii_tools}
  COMMENT "Making the forms of the foreign driver")
add_image(foreign_forms efi_boot_service_driver tests/vm/outside/foreign_forms.cpp)
target_link_libraries(foreign_forms PRIVATE base)
# As for the board's volume, a compiler cache cannot see the file that the assembler includes.
set_target_properties(foreign_forms PROPERTIES CXX_COMPILER_LAUNCHER "")
set_source_files_properties(tests/vm/outside/foreign_forms.cpp PROPERTIES OBJECT_DEPENDS ${foreign_forms}
                            COMPILE_DEFINITIONS FORMS_PATH="${foreign_forms}")
