"""The logo, the notices and the management engine's keys."""

import hashlib
from uuid import UUID

from PIL import Image

from vm import linux, setup

PASSWORD_VENDOR = UUID("C811FA38-42C8-4579-A9BB-60E94EDDFB34")
SETUP_VENDOR = UUID("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9")
CPU_RATIO_OFFSET = 219
BOOT_GRAPHICS = "/sys/firmware/acpi/bgrt"
SETUP_STARTS = "status: progress 0x03050007"


def set_quiet_boot(state, timeout: int) -> None:
    state.variables.set("VelmoraTavrelSetup", bytes(32) + b"\1", PASSWORD_VENDOR)
    state.variables.set("Timeout", timeout.to_bytes(2, "little"))


def corner_of(screen: Image.Image) -> Image.Image:
    return screen.crop((screen.width - 400, screen.height - 60, screen.width, screen.height))


def test_linux_reads_the_logo(state, power_on):
    state.add_linux_disk()
    set_quiet_boot(state, 3)
    machine = power_on()
    machine.log.wait("POST begins")
    screen = machine.wait_for_screen(lambda shown: corner_of(shown).getbbox(), "the logo", (1920, 1080), name="logo")
    for step in "36 bytes of RSD PTR", r"64 bytes of \$FWIDEN", "before the boot":
        machine.log.wait(f"hand-off: {step}")

    report = machine.shell(f"cd {BOOT_GRAPHICS}; cat status xoffset yoffset; od -An -td4 -j18 -N8 image;"
                           " tail -c +55 image | md5sum")
    displayed, x, y, width, height = map(int, report.split()[:5])
    logo = screen.crop((x, y, x + width, y + height))
    assert displayed == 1 and logo.getbbox()
    assert hashlib.md5(logo.tobytes("raw", "BGR", 0, -1)).hexdigest() in report  # As a BMP file has its pixels.


def test_tab_brings_the_messages_and_linux_hears_that_the_logo_is_gone(state, power_on):
    state.add_linux_disk()
    set_quiet_boot(state, 15)
    machine = power_on(screen="1024x768")
    machine.log.wait("POST begins")
    machine.wait_for_screen(lambda shown: corner_of(shown).getbbox(), "the logo", name="logo")
    assert "text: " not in machine.log.text
    machine.send_key("tab")
    for line in "Tavrel UEFI Setup", "Press F2 or DEL", r"Press <CTRL \+ ALT \+ F1>":
        machine.log.wait(f"text: {line}")
    machine.send_key("ctrl-p")
    machine.log.wait("text: Entering MEBX")
    machine.send_key("ctrl_r-alt-f1")
    machine.log.wait("text: Requesting CIRA")
    machine.wait_for_screen(lambda shown: not corner_of(shown).getbbox(), "the messages without the logo",
                            name="messages")
    machine.log.wait("engine: calls for assistance\n.*engine: runs its setup")
    assert machine.shell(f"cat {BOOT_GRAPHICS}/status") == "0"


def test_the_notices_hold_post_up(state, power_on):
    set_quiet_boot(state, 0xFFFF)
    state.set_scenario("slots.cards", "graphics, switch, graphics")
    machine = power_on()
    machine.wait_for_screen(lambda screen: any(screen.getpixel((660, 720))) and not corner_of(screen).getbbox(),
                            "the warning, without the logo", (1920, 1080), name="cards")
    assert "POST begins" not in machine.log.text
    machine.stop()

    setup = bytearray(state.variables.get("Setup", SETUP_VENDOR))
    setup[CPU_RATIO_OFFSET] = 50
    state.variables.set("Setup", bytes(setup), SETUP_VENDOR)
    for key in "slots.extra_power", "cells.clock_lost", "cells.mac_damaged", "case.open", "supervisor.recovery":
        state.set_scenario(key, "yes")
    machine = power_on()
    machine.log.wait("(?s)CMOS Date/Time Not Set.*Press F1")
    machine.send_key("ctrl_r-p")
    machine.log.wait("text: Entering MEBX")
    machine.send_key("ctrl-alt_r-f1")  # Which is an F1 too.
    machine.log.wait("(?s)MAC addresses are invalid.*Press F1")
    machine.send_key("f1")
    machine.log.wait("(?s)failed to boot.*after 10 seconds.*now.*Case open detected.*Press F1")
    machine.screenshot("notices")
    assert "Requesting CIRA" in machine.log.text and SETUP_STARTS not in machine.log.text
    machine.send_key("f2")
    machine.log.wait(SETUP_STARTS)


def test_a_language_that_the_console_cannot_show_leaves_its_messages_in_english(state, power_on):
    state.variables.set("PlatformLang", b"ru-RU\0")
    state.set_scenario("cells.clock_lost", "yes")
    machine = power_on(screen="1024x768")
    machine.log.wait("(?s)text: CMOS Date/Time Not Set.*text: Press F2 or DEL to Run Setup.*Press F1 to Continue")
    machine.screenshot("warning")
    machine.send_key("f2")
    machine.log.wait(SETUP_STARTS)
    machine.wait_for_screen(lambda screen: screen.getbbox() is not None, "setup")
    setup.look(machine, "setup")


def test_the_logo_comes_from_the_second_start_on_after_the_boot_menu_too(state, power_on):
    state.add_linux_disk()
    machine = power_on()
    machine.log.wait("board: POST begins")
    machine.press("f11")
    machine.log.wait(SETUP_STARTS)
    machine.press("enter")  # Linux, the one entry.
    assert machine.shell(f"ls {BOOT_GRAPHICS} 2>/dev/null | wc -l") == "0", "a new board showed the logo"
    machine.serial.wait(linux.PROMPT)
    machine.send_serial("reboot -f\n")
    machine.log.wait("board: POST begins")
    machine.wait_for_screen(lambda shown: corner_of(shown).getbbox(), "the logo", name="logo")
    assert machine.shell(f"cat {BOOT_GRAPHICS}/status") == "1"
