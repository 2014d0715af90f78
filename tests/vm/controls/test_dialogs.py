"""The file browser and the screen capture, on a real FAT volume."""

import io

import pytest
from PIL import Image, ImageChops

SETUP_RUNS = "status: progress 0x03050006"


def steady_screen(machine, name: str) -> Image.Image:
    """A key is read only when all that came before it is drawn. This one means nothing to anybody."""
    machine.press("f3")
    return machine.settled_screenshot(name)


@pytest.mark.parametrize("screen", ["1024x768", "1920x1080"])
def test_the_file_browser_copies_a_file(state, power_on, screen):
    state.add_disk("system", {"a.txt": b""})
    fillers = {f"profiles/Summer profile {number}.bin": b"filler" for number in range(20)}
    stick = state.add_disk("stick", {"profiles/source.bin": b"new", **fillers, "target.bin": b"old and longer"},
                           bus="usb")
    machine = power_on(probe="dialogs", screen=screen)

    def choose_the_stick() -> None:
        machine.log.wait("browser is ready")
        machine.press("enter")
        steady_screen(machine, "disks")
        machine.press("enter")

    choose_the_stick()
    machine.press("enter", "down")
    steady_screen(machine, "files")
    machine.press("enter")

    choose_the_stick()
    machine.press("down", "enter")
    steady_screen(machine, "overwrite")
    machine.press("left", "enter", "esc", "f3")
    assert stick.read("target.bin") == b"old and longer"
    machine.press("enter", "left", "enter", "left", "enter")
    steady_screen(machine, "items")
    machine.press("esc")
    machine.log.wait("probe ended: EFI_SUCCESS")
    assert stick.read("target.bin") == b"new"
    assert len(stick.files()) == len(fillers) + 2


def test_f12_captures_a_popup(state, power_on):
    stick = state.add_disk("stick", bus="usb", mebibytes=6)  # Room for one picture.
    machine = power_on(screen="1024x768", clock="2030-01-31T12:00:00")
    machine.log.wait("board: POST begins")
    machine.press("delete")
    machine.log.wait(SETUP_RUNS)
    machine.press("f1")
    shown = steady_screen(machine, "popup")
    machine.press("f12")
    steady_screen(machine, "saved")

    [name] = stick.files()
    assert name.startswith("30013112")
    assert ImageChops.difference(Image.open(io.BytesIO(stick.read(name))), shown).getbbox() is None

    machine.press("enter", "f12")
    steady_screen(machine, "full")
    assert stick.files() == [name]
