"""How a scenario's wait for the screen treats the pictures of a reset or of another mode."""

import pytest
from PIL import Image

from vm.machine import Machine

TILE_COLOR = (14, 51, 61)


def watching(*pictures: Image.Image) -> Machine:
    """A machine without QEMU, whose screen shows the pictures in turn and then stays on the last."""
    machine = Machine.__new__(Machine)
    machine.screen_size = (64, 48)
    shown = list(pictures)
    machine.screenshot = lambda name=None: shown.pop(0) if len(shown) > 1 else shown[0]
    machine._dead_end = lambda: None
    return machine


def tile_shown(picture: Image.Image) -> bool:
    """Reads a pixel that a narrower picture does not have, as the tests' own predicates do."""
    return picture.getpixel((60, 40)) == TILE_COLOR


def test_a_picture_of_another_size_is_not_yet_the_screen():
    during_reset = Image.new("RGB", (32, 24))
    blank = Image.new("RGB", (64, 48))
    wanted = Image.new("RGB", (64, 48), TILE_COLOR)
    assert watching(during_reset, blank, during_reset, wanted).wait_for_screen(tile_shown, "the tile") is wanted


def test_a_predicate_that_fails_on_a_picture_of_the_right_size_still_fails():
    def broken(picture: Image.Image) -> bool:
        return picture.getpixel((100, 0)) == TILE_COLOR

    with pytest.raises(IndexError):
        watching(Image.new("RGB", (64, 48))).wait_for_screen(broken, "the tile")


def test_a_wait_in_another_mode_names_its_size():
    grub = Image.new("RGB", (80, 60), TILE_COLOR)
    assert watching(grub).wait_for_screen(lambda picture: picture.getpixel((70, 50)) == TILE_COLOR, "the menu",
                                          size=(80, 60)) is grub
