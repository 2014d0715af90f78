"""Typed values and orders on real firmware."""

from uuid import UUID

import pytest

from vm import setup

OWNERSHIP = ("Ownership", UUID("3EFF0468-BA16-4A03-A1AA-399064A1B2F0"))


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_typed_values_survive_the_reset(state, power_on, screen):
    machine = setup.enter(power_on(screen=screen))
    setup.open_tool(machine, "OwnerInformation")
    machine.press(*"Desk+-=km 7", "left")
    setup.look(machine, "string")
    machine.press("down", *"555", "enter")
    setup.look(machine, "masked")

    machine.press("esc")
    setup.go_to_tab(machine, "Monitor", start="Tools")
    machine.press(*["down"] * 7, "3", "enter")  # The warning temperature.
    setup.look(machine, "balloon")

    setup.go_to_tab(machine, "Advanced", start="Monitor")
    machine.press("down", "enter", "down", "down", "enter", "-")
    setup.look(machine, "order")
    machine.press("enter", "esc", *["down"] * 3, "enter", "end", "+", "tab", *"07", "tab", *"30", "tab", *"15", "tab")
    setup.look(machine, "picker")
    machine.press("enter")
    setup.look(machine, "alarm")
    setup.save_and_reset(machine)

    owner = state.variables.get(*OWNERSHIP).decode("utf-16-le")
    assert owner == "Desk+-=km 7".ljust(21, "\0") + "555".ljust(21, "\0")
    options = state.variables.get("Setup", setup.SETUP_GUID)
    assert bytes([2, 1, 3]) in options  # The display order.
    assert bytes([7, 30, 15]) in options
