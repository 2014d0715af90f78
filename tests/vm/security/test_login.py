"""Passwords and USB keys on real firmware."""

from uuid import UUID

from PIL import ImageChops

from vm import setup

PASSWORDS = ("VelmoraTavrelSetup", UUID("C811FA38-42C8-4579-A9BB-60E94EDDFB34"))
REFUSED = "status: error 0x03051001"
PAGE_AREA = (0, 0, 1024, 720)  # Above the clock.


def enter(machine, *entries: str) -> None:
    for entry in entries:
        machine.press(*entry, "enter")


def page(machine, name: str | None = None, like=None, alike: bool = True):
    """Once it is, or is not, `like` that page, if one is given."""
    def wanted(shown) -> bool:
        return like is None or differ(shown.crop(PAGE_AREA), like) != alike

    return setup.look(machine, name, until=wanted, what="the page as it should be").crop(PAGE_AREA)


def differ(one, other) -> bool:
    return ImageChops.difference(one, other).getbbox() is not None


def log_in(machine, password: str, unguarded, supervisor: bool) -> None:
    """The Security page as this password's owner sees it: the supervisor's is the one of a board without passwords,
    and there F9 loads the defaults, which on the user's does nothing."""
    setup.ask_for_setup(machine)
    enter(machine, password)
    setup.go_to_tab(setup.wait_for(machine), "Security")
    security = page(machine, password, like=unguarded, alike=supervisor)
    machine.press("f9")
    page(machine, like=security, alike=not supervisor)


def test_passwords_set_in_setup_guard_it(state, power_on):
    machine = setup.enter(power_on(screen="1024x768"))
    setup.go_to_tab(machine, "Security")
    unguarded = page(machine)
    machine.press("enter", *"BoSs")
    setup.look(machine, "new")
    enter(machine, "", "boss")
    machine.press("down")
    enter(machine, "", "GUEST", "GUEST")
    setup.save_and_reset(machine)
    assert "BOSS".encode("utf-16-le") not in state.variables.get(*PASSWORDS)

    log_in(machine, "guest", unguarded, supervisor=False)
    machine.reset()
    log_in(machine, "boss", unguarded, supervisor=True)

    machine.reset()
    setup.ask_for_setup(machine)
    setup.look(machine, "prompt")
    enter(machine, "one", "", "two", "", "three")
    machine.log.wait(REFUSED)
    setup.look(machine, "stop")
    enter(machine, "boss")
    setup.settle(machine)
    assert setup.RUNNING not in machine.log.text.rpartition(REFUSED)[2]


def test_a_registered_stick_logs_in(state, power_on):
    state.variables.set(PASSWORDS[0], bytes(16) + "BOSS".encode("utf-16-le").ljust(17, b"\0"), PASSWORDS[1])
    state.add_disk("key", bus="usb")
    machine = power_on(screen="1920x1080")
    setup.ask_for_setup(machine)
    machine.press(*"bos")
    setup.look(machine, "prompt")
    machine.stop()

    state.set_scenario("usb.register_keys", "yes")
    assert setup.PROMPT not in setup.enter(power_on(screen="1024x768")).log.text
