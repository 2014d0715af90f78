# What a porter sets for the board, as in: cmake --preset firmware -DTAVREL_PCI_EXPRESS_BASE=0xE0000000
# The code reads them from src/platform/build_settings.h.

function(build_setting name default description)
  set(${name} ${default} CACHE STRING ${description})
  add_compile_definitions(${name}=${${name}})
endfunction()

build_setting(TAVREL_PCI_EXPRESS_BASE 0x60000000 "Address of the memory-mapped PCI configuration window")
build_setting(TAVREL_ACPI_IO_BASE 0x400 "First port of the ACPI power-management block")
