"""A text-mode boot loader finds the same screen from every road that starts it, and the road finds its own again."""

from pathlib import Path
from uuid import UUID

import pytest

from vm import paths, setup
from vm.boot_options import file_node, load_option, order
from vm.qemu import TEXT_CONSOLE

LOADER = Path("/usr/lib/systemd/boot/efi/systemd-bootx64.efi")
# With no entries of its own, its menu holds one line, and it waits.
CONFIG = b"timeout menu-force\n"
MENU_SHOWN = "board: text: .*Reboot Into Firmware Interface"
BOOT_MENU_STARTS = "status: progress 0x03050007"
PASSWORD_VENDOR = UUID("C811FA38-42C8-4579-A9BB-60E94EDDFB34")
MENU_LINE = (400, 30)  # At most, around the one highlighted line.


def add_loader(state, timeout: int) -> None:
    """The board gives the disk a boot option of its own."""
    state.add_disk("esp", {"EFI/BOOT/BOOTX64.EFI": LOADER.read_bytes(), "loader/loader.conf": CONFIG})
    state.variables.set("Timeout", timeout.to_bytes(2, "little"))


def loader_menu(machine, name: str):
    """The loader's screen: its console's own mode, black but for the menu line."""
    machine.log.wait(MENU_SHOWN)
    def only_the_menu_line(screen) -> bool:
        left, top, right, bottom = screen.getbbox() or (0, 0, 0, 0)
        return right > left and right - left <= MENU_LINE[0] and bottom - top <= MENU_LINE[1]

    return machine.wait_for_screen(only_the_menu_line, "the loader's menu line alone", TEXT_CONSOLE, name=name)


@pytest.mark.parametrize("quiet", [False, True])
def test_from_post(state, power_on, quiet):
    add_loader(state, 1)
    if quiet:
        state.variables.set("VelmoraTavrelSetup", bytes(32) + b"\1", PASSWORD_VENDOR)
    loader_menu(power_on(screen="1920x1080"), "menu")


def test_from_the_boot_menu(state, power_on):
    add_loader(state, 0xFFFF)
    machine = power_on(screen="1920x1080")
    machine.log.wait("board: POST begins")
    machine.press("f11")
    machine.log.wait(BOOT_MENU_STARTS)
    machine.press("down")  # Read once the menu is up, and with one entry it changes nothing.
    machine.wait_for_screen(lambda _: True, "the boot menu", (1920, 1080), name="boot_menu")
    machine.press("enter")
    loader_menu(machine, "menu")


def test_from_boot_override(state, power_on):
    add_loader(state, 0xFFFF)
    machine = setup.enter(power_on(screen="1920x1080"))
    setup.go_to_tab(machine, "Exit")
    machine.press("end")
    setup.look(machine, "exit", until=lambda shown: shown.size == (1920, 1080), what="setup in its own mode")
    machine.press("enter")
    loader_menu(machine, "menu")


def add_returning_program(state) -> None:
    """A program that gives up at once, so that the road that started it has the display back."""
    program = "EFI/test/loader.efi"
    disk = state.add_disk("loader", {program: (paths.FIRMWARE / "loader.efi").read_bytes()})
    state.variables.set("Boot0001", load_option("Loader", disk.hard_drive_node() + file_node(program), "1"))
    state.variables.set("BootOrder", order(1))
    state.variables.set("Timeout", (0xFFFF).to_bytes(2, "little"))


def test_the_boot_menu_comes_back_as_it_was(state, power_on):
    add_returning_program(state)
    machine = power_on(screen="1920x1080")
    machine.log.wait("board: POST begins")
    machine.press("f11")
    machine.log.wait(BOOT_MENU_STARTS)
    machine.press("down")
    before = machine.settled_screenshot("boot_menu")
    machine.press("enter")
    machine.log.wait("loader: Boot0001")
    machine.press("down")
    setup.comes_back(machine, before, "boot_menu_again")


def test_setup_comes_back_as_it_was(state, power_on):
    add_returning_program(state)
    machine = setup.enter(power_on(screen="1920x1080"))
    setup.go_to_tab(machine, "Exit")
    machine.press("end")
    before = setup.look(machine, "exit")
    machine.press("enter")
    machine.log.wait("loader: Boot0001")
    setup.settle(machine)
    setup.comes_back(machine, before, "exit_again")
