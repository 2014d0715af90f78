"""Another driver, or a program from a stick, shows forms through the form browser on a board with passwords."""

from uuid import UUID

import pytest

from vm import setup

PASSWORDS = ("VelmoraTavrelSetup", UUID("C811FA38-42C8-4579-A9BB-60E94EDDFB34"))
REFUSED = "status: error 0x03051001"
SENT = r"forms sent: (\w+), access level (\d)"


def install_passwords(state) -> None:
    """Stored in plain upper case, which a login takes as well as the encoded form."""
    def field(text: str) -> bytes:
        return text.upper().encode("utf-16-le").ljust(16, b"\0")

    state.variables.set(PASSWORDS[0], field("guest") + field("boss") + b"\0", PASSWORDS[1])


def enter(machine, *entries: str) -> None:
    for entry in entries:
        machine.press(*entry, "enter")


@pytest.mark.parametrize("password, level, screen", [("guest", 1, "1024x768"), ("boss", 2, "1920x1080")])
def test_the_forms_open_at_the_level_that_the_password_proves(state, power_on, password, level, screen):
    install_passwords(state)
    machine = power_on(probe="send_form", screen=screen)
    setup.wait_for_prompt(machine)
    setup.look(machine, "prompt")
    enter(machine, password)
    setup.go_to_tab(setup.wait_for(machine), "Security")
    setup.look(machine, "security")
    machine.press("esc")
    assert machine.log.wait(SENT).groups() == ("EFI_SUCCESS", str(level))


def test_three_misses_stop_the_machine_as_at_post(state, power_on):
    install_passwords(state)
    machine = power_on(probe="send_form", screen="1024x768")
    setup.wait_for_prompt(machine)
    enter(machine, "one", "", "two", "", "three")
    machine.log.wait(REFUSED)
    stopped = setup.look(machine, "stop").tobytes()
    enter(machine, "boss")
    setup.settle(machine)
    # Whatever is pressed, the stopped machine goes on saying why.
    assert machine.settled_screenshot("still_stopped").tobytes() == stopped
    assert setup.RUNNING not in machine.log.text
    assert "forms sent" not in machine.log.text


def test_without_passwords_nobody_is_asked(state, power_on):
    machine = power_on(probe="send_form", screen="1024x768")
    setup.wait_for(machine)
    machine.press("esc")
    assert machine.log.wait(SENT).groups() == ("EFI_SUCCESS", "2")
    assert setup.PROMPT not in machine.log.text
