"""The stock firmware's own menu program, which shows its front page through the board's form browser."""

import pytest

from vm import setup
from vm.boot_options import load_option, option_path, order


def stock_menu_path(state) -> bytes:
    """The stock boot manager gives its menu an option at each start, which the board takes out again."""
    for record in state.variables.records():
        if record.name.startswith("Boot0") and "UiApp".encode("utf-16-le") in record.value:
            return option_path(record.value)
    raise AssertionError("the stock boot manager has made no option for its menu")


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_front_page_links_open_the_form_sets_that_they_name(state, power_on, screen):
    setup.store_settings(power_on)
    path = stock_menu_path(state)
    state.variables.set("Boot0099", load_option("Front Page", path[:-4]))
    state.variables.set("BootNext", order(0x99))

    machine = power_on(screen=screen)
    # The menu program shows its front page twice, and the first closes by itself before any key is read: a key sent
    # then is dropped with the console's input when the second opens. So the keys wait for the second.
    machine.log.wait(setup.RUNNING)
    setup.wait_for(machine)
    front = setup.look(machine, "front_page")
    # In the monitor's own mode, as on every other road into setup.
    assert front.size == tuple(map(int, screen.split("x")))
    front = front.tobytes()
    # Its links name the form sets of the device manager and the boot maintenance manager, which SendForm was not given.
    machine.press("down", "enter")
    devices = setup.look(machine, "device_manager").tobytes()
    assert devices != front
    machine.press("esc")  # Back, with the focus on the link that was followed.
    setup.look(machine, "front_page_again", until=lambda shown: shown.tobytes() != devices, what="another page")
    machine.press("down", "down", "enter")
    setup.look(machine, "boot_maintenance", until=lambda shown: shown.tobytes() != front, what="another page")
