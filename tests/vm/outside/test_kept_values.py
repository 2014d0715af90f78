"""What a network card's drivers keep of a save, against what setup says and shows afterwards."""

from vm import setup
from vm.setup import shows_box

ROMS = "/usr/lib/ipxe/qemu"
# Of Advanced > Device Settings at 1920 x 1080: the row of the platform's IPv6 forms, whose first row opens the
# card's settings; of those, the row of the DAD Transmit Count and where its field is.
IPV6_ROW = 12
TO_DAD_COUNT = 1
DAD_FIELD = (945, 725, 1290, 760)
# Of the Exit page: from its first row to Save Changes.
TO_SAVE = 4


def card(model: str, mac: str = "52:54:00:12:34:56", number: int = 0, rom: str = "") -> tuple[str, ...]:
    return ("-netdev", f"user,id=lan{number},restrict=on",
            "-device", f"{model},netdev=lan{number},mac={mac},romfile={ROMS}/efi-{rom or model}.rom")


def open_device_settings(machine, start: str = "Main"):
    """Pages keep their focus, so each list is climbed to its top first."""
    top = ["pageup"] * 3
    setup.go_to_tab(machine, "Advanced", start)
    machine.press(*top, *["down"] * 5, "enter", *top)
    return setup.look(machine, "device_settings")


def save_and_stay(machine, start: str = "Advanced") -> None:
    setup.go_to_tab(machine, "Exit", start)
    machine.press(*["pageup"] * 3, *["down"] * TO_SAVE, "enter", "left", "enter")


def open_dad_count(machine, start: str = "Main") -> None:
    open_device_settings(machine, start)
    machine.press(*["down"] * IPV6_ROW, "enter", "enter", "pageup", "pageup", *["down"] * TO_DAD_COUNT)


def test_a_count_that_the_ipv6_driver_takes_and_does_not_keep_is_told_and_shown_as_it_holds_it(state, power_on):
    machine = setup.enter(power_on(extra=card("rtl8139")))
    open_dad_count(machine)
    held = setup.look(machine, "held").crop(DAD_FIELD)
    machine.press("enter")
    machine.type("3")
    machine.press("enter")
    assert setup.look(machine, "typed").crop(DAD_FIELD) != held
    machine.press("esc", "esc", "esc")
    save_and_stay(machine)
    assert shows_box(setup.look(machine, "not_kept"))
    machine.press("enter")
    open_dad_count(machine, "Exit")
    assert setup.look(machine, "shown").crop(DAD_FIELD) == held
