"""From the POST screen to a started image."""

import re
import struct
from collections import Counter

from vm import favorites, linux, paths
from vm.boot_options import file_node, key_option, load_option, order
from vm.machine import ANY_SIZE
from vm.state import State

LOADER = "EFI/test/loader.efi"
SETUP_STARTS = "status: progress 0x03050007"
SETUP_KEY_HEARD = "status: progress 0x00008101"
EFI_VARIABLES = "/sys/firmware/efi/efivars"
GLOBAL_VENDOR = "8be4df61-93ca-11d2-aa0d-00e098032b8c"


def loader() -> bytes:
    return (paths.FIRMWARE / "loader.efi").read_bytes()


def add_loader_options(state: State, *numbers: int) -> dict[int, bytes]:
    """A disk with the loader, and options in this order that start it with their number as the argument."""
    path = state.add_disk("loader", {LOADER: loader()}).hard_drive_node() + file_node(LOADER)
    options = {number: load_option("Loader", path, str(number)) for number in numbers}
    for number, option in options.items():
        state.variables.set(f"Boot{number:04X}", option)
    state.variables.set("BootOrder", order(*numbers))
    state.variables.set("Timeout", bytes(2))
    return options


def started(machine) -> list[str]:
    """What the loader has printed by the time that nothing is left to boot."""
    machine.log.wait(SETUP_STARTS)
    return re.findall(r"loader: (.*\))", machine.log.text)


def test_a_new_board_boots_linux(state, power_on):
    state.add_linux_disk()
    machine = power_on()
    for line in (r"version 2\.16\.1242", r"Reference Board UEFI P1\.20", "Press F2 or DEL to run Setup",
                 "Press F11 for Boot Menu", "POST begins"):
        machine.log.wait(line)
    machine.wait_for_screen(lambda shown: shown.getbbox(), "the POST screen, which is not black", ANY_SIZE, name="post")

    machine.serial.wait(linux.PROMPT)
    machine.send_serial(f"cat /proc/cmdline; od -An -tx2 {EFI_VARIABLES}/BootCurrent-*\n")
    machine.serial.wait("initrd=.*console=tty0 quiet")
    number = machine.serial.wait(r"^ 0006 0000 (\w{4})\s")[1].upper()
    assert "Linux".encode("utf-16-le") in state.variables.get(f"Boot{number}")
    assert "status: error" not in machine.log.text


def test_boot_next_is_used_once(state, power_on):
    add_loader_options(state, 1, 2)
    state.variables.set("BootNext", order(2))
    assert started(power_on()) == ["Boot0002 (2)", "Boot0001 (1)", "Boot0002 (2)"]
    assert started(power_on()) == ["Boot0001 (1)", "Boot0002 (2)"]


def linux_option(state: State) -> bytes:
    for number in struct.unpack(f"<{len(state.variables.get('BootOrder')) // 2}H", state.variables.get("BootOrder")):
        option = state.variables.get(f"Boot{number:04X}")
        if "Linux".encode("utf-16-le") in option:
            return option
    raise AssertionError("the board has made no option for Linux")


def test_boot_next_from_linux_goes_before_the_picker(state, power_on):
    state.add_linux_disk()
    add_loader_options(state, 0x10)
    state.variables.delete("BootOrder")
    first = power_on()
    first.shell("true")
    first.stop()
    favorites.turn_on_the_picker(state, linux_option(state))

    machine = power_on()
    machine.wait_for_screen(favorites.shows_the_picker, "the boot picker")
    machine.screenshot("picker")
    machine.press("enter")
    # What efibootmgr -n 0010 writes: the attributes, then the number.
    machine.shell(f"printf '\\007\\000\\000\\000\\020\\000' > {EFI_VARIABLES}/BootNext-{GLOBAL_VENDOR}")
    machine.serial.wait(linux.PROMPT)  # The one after the command, before the reboot.
    machine.send_serial("reboot -f\n")
    machine.log.wait(r"loader: Boot0010 \(16\)")
    # Nothing was pressed, so no picker stood in the way, neither before the loader nor after it.
    assert machine.shell(f"ls {EFI_VARIABLES} | grep -c BootNext || true") == "0"


def test_broken_options_are_passed_over(state, power_on):
    add_loader_options(state, 4)
    junk = state.add_disk("junk", {"junk.efi": b"no image"}).hard_drive_node()
    gone = junk[:24] + bytes(16) + junk[40:]
    broken = gone + file_node(LOADER), junk + file_node(LOADER), junk + file_node("junk.efi")
    for number, path in enumerate(broken, 1):
        state.variables.set(f"Boot{number:04X}", load_option("Broken", path))
    state.variables.set("BootOrder", order(1, 2, 3, 4))
    machine = power_on()
    assert started(machine) == ["Boot0004 (4)"]
    assert re.findall("status: error (.*)", machine.log.text) == ["0x03051002"] * 3 + ["0x03051003"]


def test_a_hot_key_boots_its_option(state, power_on):
    options = add_loader_options(state, 1, 2)
    state.variables.set("Key0010", key_option(2, options[2], "b", control=True))
    state.variables.set("Timeout", b"\xff\xff")
    machine = power_on()
    machine.log.wait("POST begins")
    machine.press("b", "ctrl-b")
    assert started(machine) == ["Boot0002 (2)", "Boot0001 (1)", "Boot0002 (2)"]


def test_the_fallback_file_is_found_on_a_stick(state, power_on):
    state.add_disk("stick", {"EFI/BOOT/BOOTX64.EFI": loader()}, bus="usb")
    any_mass_storage = struct.pack("<BBHHHBBB", 3, 15, 11, 0xFFFF, 0xFFFF, 8, 0xFF, 0xFF)
    state.variables.set("Boot0007", load_option("Any stick", any_mass_storage, "by class"))
    state.variables.set("BootOrder", order(7))
    state.variables.set("Timeout", bytes(2))
    assert started(power_on()) == ["Boot0007 (by class)", "Boot0000 ()"]


def test_the_request_for_setup_is_taken_once(state, power_on):
    add_loader_options(state, 1)
    state.variables.set("Timeout", b"\xff\xff")
    state.variables.set("OsIndications", struct.pack("<Q", 1))
    # The request ends the endless wait. Without it, a key has to.
    assert started(power_on()) == []
    assert state.variables.get("OsIndications") == bytes(8)
    machine = power_on()
    machine.log.wait("POST begins")
    machine.press("x")
    assert SETUP_STARTS not in machine.log.text


def test_the_retry_flow_hears_keys(state, power_on):
    add_loader_options(state, 1)
    state.set_scenario("boot.flow", 5)
    machine = power_on()
    for _ in range(3):
        machine.log.wait("loader: ")
    machine.press("f11", "delete")
    machine.log.wait(SETUP_KEY_HEARD)


def test_a_boot_that_changes_nothing_writes_nothing(state, power_on):
    state.add_disk("system", {"EFI/BOOT/BOOTX64.EFI": loader()})
    state.variables.set("Timeout", bytes(2))

    def writes_after_a_boot() -> Counter:
        assert started(power_on()) == ["Boot0000 ()"]
        return Counter(record.name for record in state.variables.records())

    first = writes_after_a_boot()
    added = writes_after_a_boot() - first
    # QEMU's firmware rewrites these at each start. It also adds its menu to the order, which the board takes out again.
    stock = {"ConIn", "ConOut", "ErrOut", "MTC", "Boot0001", "Key0000", "Key0001"}
    assert {name: count for name, count in added.items() if name not in stock} == {"BootOrder": 2}
