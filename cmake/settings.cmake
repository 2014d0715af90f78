# What a porter sets for the board, as in: cmake --preset firmware -DTAVREL_PCI_EXPRESS_BASE=0xE0000000
# The code reads them from src/platform/build_settings.h.

# They go into a header rather than on the command line, so that a change rebuilds only their readers.
function(build_setting name default description)
  set(${name} ${default} CACHE STRING ${description})
  set_property(GLOBAL APPEND_STRING PROPERTY setting_macros "#define ${name} ${${name}}\n")
endfunction()

function(write_build_settings)
  get_property(macros GLOBAL PROPERTY setting_macros)
  file(CONFIGURE OUTPUT ${GENERATED_DIR}/platform/setting_values.h CONTENT "#pragma once\n\n${macros}")
endfunction()

build_setting(TAVREL_PCI_EXPRESS_BASE 0x60000000 "Address of the memory-mapped PCI configuration window")
build_setting(TAVREL_ACPI_IO_BASE 0x400 "First port of the ACPI power-management block")
build_setting(TAVREL_ACPI_OEM_TABLE_ID [["TAVREL"]] "OEM table id of the boot graphics table, in quotes")
build_setting(TAVREL_ACPI_CREATOR_ID [["TVRL"]] "Creator id of the boot graphics table, in quotes")
build_setting(TAVREL_PASSWORD_MULTIPLIER 0x6B5D "Multiplier of the password encoding, from 0x100 to 0xFFFF")

# The board maker's servers. No name is looked up, so each has its address beside it.
function(server_setting name host address description)
  build_setting(TAVREL_${name}_HOST "\"${host}\"" "Host name of ${description}, in quotes")
  build_setting(TAVREL_${name}_ADDRESS "\"${address}\"" "IPv4 address of ${description}, in quotes")
endfunction()

server_setting(WEB www.norvane.example 192.0.2.80 "the main web server")
server_setting(GLOBAL download.norvane.example 192.0.2.81 "the global download server")
server_setting(EUROPE europe.norvane.example 192.0.2.82 "the European download server")
server_setting(CHINA china.norvane.example 192.0.2.83 "the web server for China")
server_setting(FALLBACK drivers.norvane.example 192.0.2.84 "the server of drivers when the lookup names none")
