"""The fan page, by keys and by pointer."""

from collections.abc import Callable

import pytest
from PIL import Image

from vm import setup
from vm.machine import Machine

PRESET, CUSTOM, ZONE, HINT = (0xFF, 0x6A, 0), (0x72, 0xFF, 0), (0xFF, 0xFF, 0), (0x89, 0xDF, 0xDD)
# For each screen: the graph's origin, its pixels for a degree and for a percent, the CPU fan's row, and Apply.
PLACES = {"1920x1080": ((449, 761), (9, 4), (180, 440), (1550, 970)),
          "1024x768": ((259, 561), (5, 3), (100, 330), (850, 700))}


def look_for_colors(machine: Machine, name: str, accept: Callable[[set], bool], what: str) -> None:
    """Until the colours that cover more than a few pixels are such as `accept` takes."""
    def colors(picture: Image.Image) -> set:
        return {color for count, color in picture.getcolors(1 << 24) if count > 100}

    setup.look(machine, name, until=lambda shown: accept(colors(shown)), what=what)


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_curves_are_shaped_and_stored(state, power_on, screen):
    (left, bottom), (per_degree, per_percent), cpu_fan, apply = PLACES[screen]

    def pixel(temperature: int, duty: int) -> tuple[int, int]:
        return left + temperature * per_degree - 2, bottom - duty * per_percent + 2

    machine = setup.enter(power_on(screen=screen))
    setup.go_to_tab(machine, "Monitor")
    machine.press("down", "enter")
    look_for_colors(machine, "all_fans", lambda colors: PRESET in colors, "the preset curves")

    # All fans silent, and then a curve for the first chassis fan, whose second point moves by keys.
    machine.press("right", "enter", "down", "down", "right", "enter", "left", "down", "down", "enter")
    machine.press(*["right"] * 5, "enter", "down", "down", "left")
    look_for_colors(machine, "selected", lambda colors: {CUSTOM, HINT} <= colors, "a custom curve with its hint")
    machine.press("enter", "left", "left", "up")
    look_for_colors(machine, "moving", lambda colors: ZONE in colors, "the zone of the moving point")
    machine.press("esc")

    # The first point is dragged past both of its limits.
    machine.drag(pixel(50, 65), pixel(10, 10))
    machine.click(*pixel(30, 20))
    machine.press("enter", "down")
    setup.look(machine, "stopped")
    machine.press("enter", "esc")
    setup.look(machine, "question")
    machine.press("right", "enter")
    machine.click(*apply)

    # What is not applied is not kept.
    machine.click(*cpu_fan)
    machine.press("right", "right", "enter", "esc", "enter")
    look_for_colors(machine, "closed", lambda colors: PRESET not in colors, "no preset curve")
    setup.save_and_reset(machine)

    def stored(field: str, count: int) -> list[int]:
        return [setup.stored_setting(state, f"ChassisFan1.Custom.{field}[{index}]") for index in range(count)]

    assert [setup.stored_setting(state, f"{fan}.Mode") for fan in ("CpuFan1", "ChassisFan1", "ChassisFan2")] == [1, 0, 1]
    assert stored("Temperatures", 5) == [30, 58, 70, 75, 80]
    assert stored("Duties", 4) == [0, 71, 75, 80]
