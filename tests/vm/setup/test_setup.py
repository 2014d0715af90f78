"""Setup on real firmware, by keys."""

import struct

import pytest
from PIL import ImageChops

from vm import setup
from vm.machine import KEY_READ

BOOT_TO_FIRMWARE_UI = struct.pack("<Q", 1)
PAGE_AREA = (0, 0, 1920, 1000)  # Above the clock.


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_a_change_survives_the_reset(state, power_on, screen):
    machine = setup.enter(power_on(screen=screen))
    for tab in setup.TABS:
        setup.look(machine, tab.lower())
        machine.press("right")
    machine.press("f1")
    setup.look(machine, "help")
    machine.press("enter")

    setup.go_to_tab(machine, "Advanced")
    machine.press("enter", "enter")
    setup.look(machine, "list")
    machine.press("up", "enter", "f10")
    setup.look(machine, "question")
    machine.press("esc")
    assert setup.stored_setting(state, "Multithreading") == 1
    setup.save_and_reset(machine)
    assert setup.stored_setting(state, "Multithreading") == 0

    setup.save_the_defaults(machine)
    assert setup.stored_setting(state, "Multithreading") == 1


def test_the_defaults_saved_on_a_new_board_are_what_it_had_and_the_reset_follows(state, power_on):
    machine = setup.enter(power_on())
    fresh = state.variables.get("Setup", setup.SETUP_GUID)
    machine.press("f9", "enter")
    setup.save_and_reset(machine)
    assert state.variables.get("Setup", setup.SETUP_GUID) == fresh


def test_asked_for_by_the_system_and_quick_to_answer(state, power_on):
    state.add_linux_disk()
    state.variables.set("OsIndications", BOOT_TO_FIRMWARE_UI)
    machine = setup.wait_for(power_on(screen="1920x1080"))
    before = setup.look(machine).crop(PAGE_AREA)

    # Three times round the tabs, ten keys a second. A host that holds the guest up makes keys queue, which drops
    # them, so the pace is kept by the processor time that the guest has had, or left unused.
    read_before = machine.log.text.count(KEY_READ)
    for _ in range(3 * len(setup.TABS)):
        machine.send_key("right")
        machine.let_run(0.1)
    setup.look(machine, until=lambda shown: ImageChops.difference(before, shown.crop(PAGE_AREA)).getbbox() is None,
               what="the page it began on")
    assert machine.log.text.count(KEY_READ) - read_before == 3 * len(setup.TABS) + 1
