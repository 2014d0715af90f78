"""Real firmware shows the pixels that the simulator does: both are held to the pictures in tests/screens/scene."""

import pytest
from PIL import Image, ImageChops

from vm import paths


def assert_shows(machine, name: str) -> None:
    seen = machine.settled_screenshot(name)
    reference = Image.open(paths.ROOT / "tests/screens/scene" / f"{name}.png").convert("RGB")
    assert seen.size == reference.size
    assert ImageChops.difference(seen, reference).getbbox() is None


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
