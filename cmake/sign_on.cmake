# The first two lines of the reference board's POST screen.

set(sign_on_text ${PROJECT_SOURCE_DIR}/refboard/boot/sign_on.txt)
set(sign_on_section ${FIRMWARE_DIR}/sign_on.bin)
add_custom_command(
  OUTPUT ${sign_on_section}
  COMMAND ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/make_sign_on.py ${sign_on_text} ${sign_on_section}
  DEPENDS ${sign_on_text} tools/make_sign_on.py
  COMMENT "Making the sign-on section")
add_volume_file(A59A0056-3341-44B5-9C9C-6D76F7673817 ${sign_on_section}
                SUBTYPE 2EBE0275-6458-4AF9-91ED-D3F4EDB100AA BOARD)
