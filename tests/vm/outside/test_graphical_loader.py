"""A boot loader that sets a graphics mode of its own and returns leaves every road that started it whole."""

import subprocess
from pathlib import Path
from uuid import UUID

import numpy
import pytest

from vm import favorites, setup
from vm.qemu import TEXT_CONSOLE
from vm.boot_options import file_node, load_option, order

# It draws its menu in a graphics mode that it chooses, with a driver of its own for the display where it has one.
GRAPHICAL = b'insmod all_video\nloadfont unicode\nterminal_output gfxterm\nmenuentry "x" { exit }\n'
TEXTUAL = b'menuentry "x" { exit }\n'
GRAPHICAL_MODE = (800, 600)  # What it chooses for the display here, whatever the monitor's mode.
BOOT_MENU_STARTS = "status: progress 0x03050007"
IMAGE_STARTS = "status: progress 0x03051001"
PASSWORD_VENDOR = UUID("C811FA38-42C8-4579-A9BB-60E94EDDFB34")


def make_loader(folder: Path, name: str, config: bytes) -> bytes:
    folder.mkdir(parents=True, exist_ok=True)
    (folder / f"{name}.cfg").write_bytes(config)
    subprocess.run(["grub-mkstandalone", "-O", "x86_64-efi", "-o", str(folder / f"{name}.efi"),
                    f"boot/grub/grub.cfg={folder / f'{name}.cfg'}"], check=True)
    return (folder / f"{name}.efi").read_bytes()


def menu_drawn(screen) -> bool:
    """Its whole menu: a frame across the screen, the highlighted entry as a bar across it, and the help below."""
    lit = numpy.asarray(screen.convert("L")) > 64
    across = numpy.nonzero(lit.sum(axis=1) > 0.8 * screen.width)[0]  # The frame's two lines, and the bar.
    bar_height = 12
    return len(across) > bar_height and across[-1] - across[0] > screen.height / 2 and bool(lit[across[-1] + 4:].any())


def choose_exit(machine, name: str, size=GRAPHICAL_MODE) -> None:
    """Waits for the loader's menu in the mode that it draws in, shows it, and picks its one entry, which returns."""
    machine.wait_for_screen(menu_drawn, f"the menu of {name}", size, name=name)
    machine.send_key("enter")  # The loader reads it, not the board, so nothing is logged.


def add_graphical_disk(state) -> None:
    """The board gives the disk a boot option of its own."""
    state.add_disk("esp", {"EFI/BOOT/BOOTX64.EFI": make_loader(state.folder / "loaders", "graphical", GRAPHICAL)})
    state.variables.set("Timeout", (0xFFFF).to_bytes(2, "little"))


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_setup_comes_back_whole_after_boot_override(state, power_on, screen):
    add_graphical_disk(state)
    machine = setup.enter(power_on(screen=screen))
    setup.go_to_tab(machine, "Exit")
    machine.press("end")
    before = setup.look(machine, "exit")
    machine.press("enter")
    choose_exit(machine, "loader")
    setup.comes_back(machine, before, "exit_again")


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_the_boot_menu_comes_back_whole(state, power_on, screen):
    add_graphical_disk(state)
    machine = power_on(screen=screen)
    machine.log.wait("board: POST begins")
    machine.press("f11")
    machine.log.wait(BOOT_MENU_STARTS)
    machine.press("down")  # Read once the menu is up, and with one entry it changes nothing.
    before = machine.settled_screenshot("boot_menu")
    machine.press("enter")
    choose_exit(machine, "loader")
    setup.comes_back(machine, before, "boot_menu_again")


def add_options(state, *loaders: tuple[str, bytes]) -> None:
    """One disk and one boot option for each loader, tried in this order."""
    for number, (name, config) in enumerate(loaders, 1):
        program = f"EFI/{name}/grub.efi"
        disk = state.add_disk(name, {program: make_loader(state.folder / "loaders", name, config)})
        state.variables.set(f"Boot000{number}", load_option(name, disk.hard_drive_node() + file_node(program), "1"))
    state.variables.set("BootOrder", order(*range(1, len(loaders) + 1)))
    state.variables.set("Timeout", (0).to_bytes(2, "little"))


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_the_next_option_finds_the_text_mode(state, power_on, screen):
    add_options(state, ("graphical", GRAPHICAL), ("textual", TEXTUAL))
    machine = power_on(screen=screen)
    choose_exit(machine, "graphical")
    choose_exit(machine, "textual", TEXT_CONSOLE)
    # With every option tried, setup opens, in its own mode.
    setup.wait_for(machine)
    setup.look(machine, "setup", until=lambda shown: shown.size == tuple(map(int, screen.split("x"))),
               what="setup in its own mode")


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_the_picker_comes_back_whole(state, power_on, screen):
    add_options(state, ("graphical", GRAPHICAL))
    setup.store_settings(power_on)
    favorites.turn_on_the_picker(state, state.variables.get("Boot0001"), "graphical")
    machine = power_on(screen=screen)
    # The tile shows before its words are drawn, and the clock moves on.
    before = machine.wait_for_screen(favorites.shows_the_picker, "the boot picker", steady=setup.above_the_clock)
    machine.press("enter")
    machine.log.wait(IMAGE_STARTS)
    choose_exit(machine, "picked")
    # The boot order tries it once more, and then setup opens; leaving that without a save offers the picker again.
    machine.log.wait(IMAGE_STARTS)
    choose_exit(machine, "ordered")
    setup.wait_for(machine)
    setup.go_to_tab(machine, "Exit")
    machine.press("down", "enter", "enter")
    setup.comes_back(machine, before, "picker_again")


@pytest.mark.parametrize("quiet", [False, True])
def test_a_text_loader_after_the_logo_finds_the_text_mode(state, power_on, quiet):
    add_options(state, ("textual", TEXTUAL))
    if quiet:
        state.variables.set("VelmoraTavrelSetup", bytes(32) + b"\1", PASSWORD_VENDOR)
    machine = power_on(screen="1920x1080")
    choose_exit(machine, "textual", TEXT_CONSOLE)
