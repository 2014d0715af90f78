"""Real firmware shows the pixels that the simulator does: both are held to the pictures in tests/screens/scene."""

import pytest
from PIL import Image, ImageChops

from vm import paths
from vm.machine import ANY_SIZE


def assert_shows(machine, name: str) -> None:
    reference = Image.open(paths.ROOT / "tests/screens/scene" / f"{name}.png").convert("RGB")

    def same(seen: Image.Image) -> bool:
        return seen.size == reference.size and ImageChops.difference(seen, reference).getbbox() is None

    machine.wait_for_screen(same, f"the scene of tests/screens/scene/{name}.png", ANY_SIZE, name=name)


@pytest.mark.parametrize("screen", ["800x600", "1024x768", "1920x1080", "1920x1200"])
def test_scene(power_on, screen):
    machine = power_on(probe="scene", screen=screen)
    machine.log.wait("probe paused: drawn")
    assert_shows(machine, screen)
    machine.press("enter")
    machine.log.wait("probe paused: pointed")
    assert_shows(machine, f"{screen}-scrolled" if screen == "800x600" else screen)
    machine.press("enter")
    machine.log.wait("probe ended: EFI_SUCCESS")
