"""The pages of memory timings and of the access schedule, by keys and by pointer."""

import struct

import pytest

from vm import setup

# The corner of Memtuna's table, and its Ok button.
MEMTUNA = {"1024x768": ((240, 117), (730, 672)), "1920x1080": ((688, 262), (1140, 835))}
# The middle of Guardel's first cell, the size of a cell, and the Ok button.
GUARDEL = {"1024x768": ((126, 290), (37, 37), (300, 620)), "1920x1080": ((253, 433), (68, 53), (600, 880))}


def tick_timings(machine, screen):
    (left, top), ok = MEMTUNA[screen]
    machine.press("enter", "up", "right", "right", "right", "enter", "down", "down")  # All of the first profile.
    plain = setup.look(machine, "memtuna")
    machine.move_pointer(left + 100, ok[1])
    beneath = (left + 200, top + 470, left + 300, top + 500)
    machine.wait_for_screen(lambda shown: shown.crop(beneath) != plain.crop(beneath), "the balloon")
    machine.screenshot("balloon")
    machine.click(left + 60, top + 35)
    setup.look(machine, "slots")
    machine.press("right")  # Back to the table, which closes the list.
    setup.look(machine, "slots_left")
    for group, row in ((3, 2), (4, 2)):  # The CAS latency of the second profile instead.
        machine.click(left + 120 + 90 * group, top + 220 + 28 * row)
    machine.click(*ok)
    setup.look(machine, "confirmation")
    machine.press("left", "enter")


def mark_hours(machine, screen):
    (x, y), (width, height), ok = GUARDEL[screen]
    machine.press("down", "enter", "esc")  # Monday, but not kept.
    machine.log.wait("board: Guardel closed: EFI_SUCCESS")
    machine.press("enter", "enter", "left", "up", "enter")  # Sunday, and then 23 o'clock flipped on each day.
    setup.look(machine, "guardel_hour")
    for day, hour in ((6, -1), (-1, 0), (3, 14)):
        machine.click(x + hour * width, y + day * height)
    setup.look(machine, "guardel_cell")
    machine.move_pointer(*ok)
    setup.look(machine, "guardel_ok")
    machine.click(*ok)
    setup.look(machine, "tools")


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_timings_and_schedule_survive_the_reset(state, power_on, screen):
    machine = setup.enter(power_on(screen=screen))
    setup.open_tool(machine, "Guardel")
    mark_hours(machine, screen)
    setup.go_to_tab(machine, "Tuning", start="Tools")
    machine.press("down", "enter")
    tick_timings(machine, screen)
    machine.log.wait("board: Memtuna closed: EFI_SUCCESS")
    setup.look(machine, "timings")
    setup.save_and_reset(machine)

    expected = {"DramRatio": 15, "BaseClock": 1200, "DramVoltage": 1350, "Timings.CasLatency": 14,
                "Timings.RefreshCycleTime": 416, "Timings.RasToRasDelayLong": 7, "Timings.CasToCasDelayLong": 0}
    assert {name: setup.stored_setting(state, name) for name in expected} == expected
    days = struct.unpack("<7I", state.variables.get("NorvaneTimerSmiData", setup.SETUP_GUID))
    assert days == (0x7FFFFF, 0x800001, 0x800001, 0x804001, 0x800001, 0x800001, 0xFFFFFF)
