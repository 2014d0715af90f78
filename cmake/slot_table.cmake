# The reference board's PCI slot table.

set(slot_table ${FIRMWARE_DIR}/slot_table.bin)
add_custom_command(
  OUTPUT ${slot_table}
  COMMAND ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/make_slot_table.py ${slot_table}
  DEPENDS tools/make_slot_table.py
  COMMENT "Making the slot table")
add_volume_file(7B9A0A12-42F8-4D4C-82B6-32F0CA1953F4 ${slot_table} SUBTYPE 9BEC7109-6D7A-413A-8E4B-019CED0503E1 BOARD)
