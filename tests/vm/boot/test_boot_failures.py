"""A boot option that cannot be started says which and why, from every road, and the user is back where they were."""

import struct

import pytest

import debian
from vm import paths, setup
from vm.boot_options import file_node, load_option, order

BOOT_FILE = "EFI/BOOT/BOOTX64.EFI"
BOOT_MENU_STARTS = "status: progress 0x03050007"
ARM64 = 0xAA64
IA32 = 0x14C
LOAD_FAILED = "0x03051002"


def ia32_program() -> bytes:
    """Debian's memtest86+ for 32-bit PCs: the platform loads it, and refuses only to start it."""
    folder = debian.cached("memtest86-ia32", lambda new: debian.unpack("memtest86+", new, "./boot/memtest86+ia32.efi"))
    image = (folder / "boot/memtest86+ia32.efi").read_bytes()
    header = struct.unpack_from("<I", image, 0x3C)[0]
    assert struct.unpack_from("<4sH", image, header) == (b"PE\0\0", IA32)
    return image


def for_another_processor(image: bytes) -> bytes:
    """The loader, as if it were built for 64-bit ARM: only the machine field of its file header differs."""
    header = struct.unpack_from("<I", image, 0x3C)[0]
    assert image[header:header + 4] == b"PE\0\0"
    return image[:header + 4] + struct.pack("<H", ARM64) + image[header + 6:]


def add_failing_options(state, timeout: int) -> None:
    """Boot0001 is damaged, Boot0002 is made for another processor, which the platform refuses to load, and Boot0003 for
    a 32-bit one, which it loads and refuses to start; all are in the order."""
    images = {"damaged": b"This is no program. " * 64,
              "foreign": for_another_processor((paths.FIRMWARE / "loader.efi").read_bytes()),
              "ia32": ia32_program()}
    for number, (name, image) in enumerate(images.items(), 1):
        disk = state.add_disk(name, {BOOT_FILE: image})
        state.variables.set(f"Boot{number:04X}", load_option(name.title(), disk.hard_drive_node() + file_node(BOOT_FILE)))
    state.variables.set("BootOrder", order(1, 2, 3))
    state.variables.set("Timeout", timeout.to_bytes(2, "little"))


def told_on_the_console(machine, *names: str) -> None:
    """Each by its name and then its drive."""
    for name in names:
        machine.log.wait(f"board: text: {name} \\(SATA3_\\d: QEMU HARDDISK\\) could not be started")


def failed(machine, code: str) -> None:
    """The launch has failed; the box that says so reads keys from then on."""
    machine.log.wait(f"status: error {code}")


def add_the_loader_alone(state, arguments: str) -> None:
    """Boot0001, the only option of the order: the test loader on a disk of its own, given `arguments`."""
    loader = "EFI/test/loader.efi"
    disk = state.add_disk("loader", {loader: (paths.FIRMWARE / "loader.efi").read_bytes()})
    state.variables.set("Boot0001", load_option("Loader", disk.hard_drive_node() + file_node(loader), arguments))
    state.variables.set("BootOrder", order(1))


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_on_the_post_road(state, power_on, screen):
    add_failing_options(state, 0)
    machine = power_on(screen=screen)
    told_on_the_console(machine, "Damaged", "Foreign", "Ia32")
    setup.wait_for(machine)
    setup.look(machine, "nothing_started")
    machine.press("enter")
    setup.look(machine, "setup")


HIGHLIGHT = (24, 151, 163)


def highlight_top(screen) -> int | None:
    """The top line of the menu's highlight bar: the first line of which a tenth is its colour."""
    pixels = screen.convert("RGB").load()
    for y in range(screen.height):
        if sum(pixels[x, y] == HIGHLIGHT for x in range(0, screen.width, 4)) * 40 > screen.width:
            return y
    return None


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_from_the_boot_menu(state, power_on, screen):
    add_failing_options(state, 0xFFFF)
    machine = power_on(screen=screen)
    machine.log.wait("board: POST begins")
    machine.press("f11")
    machine.log.wait(BOOT_MENU_STARTS)
    first = highlight_top(machine.wait_for_screen(highlight_top, "the menu"))
    machine.press("down")
    # The key is read before the menu has drawn its answer, so the picture is awaited rather than taken at once.
    second = machine.wait_for_screen(lambda shown: (highlight_top(shown) or 0) > first, "the second entry lit")
    machine.press("down")
    menu = machine.wait_for_screen(lambda shown: (highlight_top(shown) or 0) > highlight_top(second), "the third lit",
                                   name="menu")
    picked = highlight_top(menu)
    machine.press("enter")
    failed(machine, LOAD_FAILED)
    # No program ran, so the screen was never handed over to the text console's mode.
    told = setup.look(machine, "told", until=setup.shows_box, what="the box that tells of the failure")
    assert told.size == tuple(int(side) for side in screen.split("x"))
    machine.press("enter")
    # Down and up again: from the entry that was picked this comes back to it, from the first it would not.
    machine.press("down", "up")
    machine.wait_for_screen(lambda shown: highlight_top(shown) == picked, "the menu, on the entry that was picked")
    machine.screenshot("menu_again")


def test_from_boot_override(state, power_on):
    add_failing_options(state, 0xFFFF)
    machine = setup.enter(power_on(screen="1920x1080"))
    setup.go_to_tab(machine, "Exit")
    machine.press("end")
    setup.look(machine, "exit")
    machine.press("enter")
    failed(machine, LOAD_FAILED)
    setup.look(machine, "told")
    machine.press("enter")
    setup.look(machine, "exit_again")


@pytest.mark.parametrize("bus", ["sata", "usb"])
def test_the_post_road_names_each_drive(state, power_on, bus):
    """Two disks of one model, a damaged boot file on one and an empty one on the other: each failure names its drive by
    where it is plugged in, as the boot menu does."""
    state.add_disk("damaged", {BOOT_FILE: b"This is no program. " * 64}, bus=bus)
    state.add_disk("empty", {BOOT_FILE: b""}, bus=bus)
    state.variables.set("Timeout", b"\0\0")
    machine = power_on(screen="1024x768")
    told = [machine.log.wait(r"board: text: UEFI (?:Hard Disk|Removable Drive) \(([^)]+)\) could not be started").group(1)
            for _ in range(2)]
    assert len(set(told)) == 2 and all(name.startswith("SATA3_" if bus == "sata" else "USB ") for name in told), told
    setup.wait_for(machine)
    setup.look(machine, "named")


def test_a_program_that_stops_with_an_error(state, power_on):
    """A loader that has run and ends with EFI_NOT_FOUND is told as such, not as a missing file."""
    add_the_loader_alone(state, "unconfigured")
    state.variables.set("Timeout", b"\xff\xff")
    machine = power_on(screen="1024x768")
    machine.log.wait("board: POST begins")
    machine.press("f11")
    machine.log.wait(BOOT_MENU_STARTS)
    machine.press("enter")
    machine.log.wait("board: text: loader: no configuration found")
    failed(machine, "0x03051003")
    setup.look(machine, "told")


def test_a_one_time_option_that_does_not_exist(state, power_on):
    """`BootNext` names no option: the POST screen says so, and after its countdown the start goes on."""
    add_the_loader_alone(state, "ordered")
    state.variables.set("BootNext", (0x0ABC).to_bytes(2, "little"))
    state.variables.set("Timeout", b"\0\0")
    machine = power_on(screen="1024x768")
    machine.log.wait("board: text: The one-time boot option Boot0ABC does not exist.")
    machine.log.wait("board: text: 9 seconds")  # Only what changes on the line is written again.
    machine.screenshot("told")
    machine.log.wait(r"board: text: loader: Boot0001 \(ordered\)")
