"""Updates that an earlier phase or boot has left behind, on real firmware."""

import struct
from uuid import UUID

import pytest

import flash_image
from vm import setup

FLARION = UUID("BBD1FC96-035D-41E6-A79C-7C5F9DAC5108")
RECOVERY = "RECOVERY.ROM"
STEP = ("MeReFlash", "SelRomFile", "SelRomVolume")
# The device path of a volume that this machine does not have: a second PCI root.
NOWHERE = struct.pack("<BBHII", 2, 1, 12, 0x0A0341D0, 1) + bytes([0x7F, 0xFF, 4, 0])


def answer_and_go_on(machine, *keys: str) -> None:
    """Answers the box that POST waits on, and waits until setup has opened for want of anything to boot."""
    machine.press(*keys)
    machine.log.wait(setup.RUNNING)


@pytest.mark.parametrize("forged", [True, False], ids=["forged", "foreign"])
@pytest.mark.parametrize("screen", setup.SCREENS)
def test_a_refused_recovery_image_writes_nothing(state, power_on, forged, screen):
    image = flash_image.bare("1.30", board="Reference Board" if forged else "Other Board", forged=forged)
    state.add_disk("stick", {RECOVERY: image}, bus="usb")
    state.set_scenario("flash.recovery_image", f"\\{RECOVERY}")
    state.variables.set("Timeout", b"\1\0")
    machine = power_on(screen=screen)
    machine.log.wait("board: POST begins")
    setup.wait_for_box(machine, "refused", "the box that refuses the image")
    answer_and_go_on(machine, "enter")
    assert "flash: writing" not in machine.log.text
    assert not any(state.flash.read_bytes())


def test_a_recovery_image_of_this_board_is_written_though_it_is_older(state, power_on):
    image = flash_image.bare("1.10", minimum="1.30")
    state.add_disk("stick", {RECOVERY: image}, bus="usb")
    state.set_scenario("flash.recovery_image", f"\\{RECOVERY}")
    machine = power_on(screen="1024x768")
    machine.log.wait("flash: written")
    machine.wait_for_reset()
    assert state.flash.read_bytes() == image


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_a_staged_step_whose_volume_is_gone_says_so_until_it_is_dropped(state, power_on, screen):
    for name, value in zip(STEP, (b"\1", "\\M5027.ROM".encode("utf-16-le"), NOWHERE)):
        state.variables.set(name, value, FLARION)
    state.variables.set("Timeout", b"\1\0")
    state.add_disk("disk", {"M5027.ROM": flash_image.bare("1.30")})
    machine = power_on(screen=screen)
    for picture, keys in ("missing", ["enter"]), ("again", ["left", "enter"]):
        machine.log.wait("board: POST begins")
        setup.wait_for_box(machine, picture, "the box that tells of the step")
        answer_and_go_on(machine, *keys)
        machine.reset()
    # Setup opens only where no box holds POST up.
    machine.log.wait("board: POST begins")
    machine.log.wait(setup.RUNNING)
    assert all(state.variables.get(name, FLARION) is None for name in STEP)
    assert "flash: writing" not in machine.log.text


@pytest.mark.parametrize(("screen", "flags", "files"), [
    ("1024x768", 0, {}),
    ("1920x1080", 8, {"new.rom": flash_image.bare("1.30", board="Other Board")}),
], ids=["missing", "foreign"])
def test_a_refused_utility_request_is_told_once(state, power_on, screen, flags, files):
    state.add_disk("stick", files, bus="usb")
    state.variables.set("NrvFLUtility", struct.pack("<xH6x", flags) + "\\new.rom".encode("utf-16-le"), FLARION)
    state.variables.set("Timeout", b"\1\0")
    machine = power_on(screen=screen)
    machine.log.wait("board: POST begins")
    setup.wait_for_box(machine, "refused", "the box that refuses the request")
    answer_and_go_on(machine, "enter")
    assert state.variables.get("NrvFLUtility", FLARION) is None
    assert "flash: writing" not in machine.log.text
