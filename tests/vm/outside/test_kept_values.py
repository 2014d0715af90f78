"""What a network card's drivers keep of a save, against what setup says and shows afterwards."""

from PIL import Image, ImageChops

from vm import paths, setup
from vm.setup import BOX_PANEL, shows_box

ROMS = "/usr/lib/ipxe/qemu"
# Of Advanced > Device Settings at 1920 x 1080: the row of the platform's IPv6 forms, whose first row opens the
# card's settings; of those, the row of the DAD Transmit Count and where its field and the Policy's are.
IPV6_ROW = 12
TO_DAD_COUNT = 1
DAD_FIELD = (945, 725, 1290, 760)
POLICY_FIELD = (945, 775, 1290, 810)
# From the DAD Transmit Count to the page's own Save Changes and Exit.
TO_COMMIT = 3
# Of Device Settings with the three cards, the rows of their form sets, and of each form, from its first question to
# its domain name.
CARD_ROWS = (9, 14, 19)
TO_DOMAIN = 6
# Of the Exit page: from its first row to Save Changes.
TO_SAVE = 4
# What the boxes say, as the inside of each box shows at 1920 x 1080.
NOT_KEPT = paths.ROOT / "tests/screens/kept_values/dad_count_not_kept.png"
# Of Device Settings with an rtl8139 and an e1000 card: the rows of each card's iPXE and IPv6 forms.
TWO_CARD_ROWS = {"rtl8139": (9, 12), "e1000": (14, 17)}
EACH_CARD_NAMED = paths.ROOT / "tests/screens/kept_values/each_card_named.png"
TWO_REFUSED = paths.ROOT / "tests/screens/kept_values/two_cards_refused.png"


def box_panel(picture) -> Image.Image | None:
    """The inside of the box over the page, with its message and buttons."""
    red, green, blue = ImageChops.difference(picture, Image.new("RGB", picture.size, BOX_PANEL)).split()
    area = ImageChops.lighter(ImageChops.lighter(red, green), blue).point(lambda value: 255 * (value == 0)).getbbox()
    return picture.crop(area) if area else None


def says(picture, reference) -> bool:
    panel = box_panel(picture)
    return panel is not None and panel.tobytes() == Image.open(reference).convert("RGB").tobytes()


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


def open_ipv6_settings(machine, start: str = "Main", row: int = IPV6_ROW) -> None:
    open_device_settings(machine, start)
    machine.press(*["down"] * row, "enter", "enter", "pageup", "pageup")


def open_dad_count(machine, start: str = "Main", row: int = IPV6_ROW) -> None:
    open_ipv6_settings(machine, start, row)
    machine.press(*["down"] * TO_DAD_COUNT)


def test_a_count_that_the_ipv6_driver_takes_and_does_not_keep_is_told_and_shown_as_it_holds_it(state, power_on):
    machine = setup.enter(power_on(extra=card("rtl8139")))
    open_dad_count(machine)
    held = setup.look(machine, "held").crop(DAD_FIELD)
    machine.press("enter")
    machine.type("3")
    machine.press("enter")
    setup.look(machine, "typed", until=lambda shown: shown.crop(DAD_FIELD) != held, what="the field changed")
    machine.press("esc", "esc", "esc")
    save_and_stay(machine)
    setup.look(machine, "not_kept", until=lambda shown: says(shown, NOT_KEPT), what="the box that says so")
    machine.press("enter")
    open_dad_count(machine, "Exit")
    setup.look(machine, "shown", until=lambda shown: shown.crop(DAD_FIELD) == held, what="the field as it was")


def test_the_changes_that_two_of_three_cards_refuse_are_each_told_with_its_card(state, power_on):
    machine = setup.enter(power_on(extra=card("rtl8139") + card("e1000", "52:54:00:12:34:57", 1)
                                   + card("virtio-net-pci", "52:54:00:12:34:58", 2, "virtio")))
    start = "Main"
    for row in CARD_ROWS:
        open_device_settings(machine, start)
        machine.press(*["down"] * row, "enter", *["down"] * TO_DOMAIN, "enter")
        machine.type("lan.test")
        machine.press("enter", "esc", "esc")
        start = "Advanced"
    save_and_stay(machine)
    setup.look(machine, "refused", until=lambda shown: says(shown, TWO_REFUSED), what="the box that says so")


def test_what_the_ipv6_drivers_own_button_commits_is_what_a_later_save_leaves(state, power_on):
    machine = setup.enter(power_on(extra=card("rtl8139")))
    open_dad_count(machine)
    machine.press("enter")
    machine.type("3")
    # The page's own Save Changes and Exit commits it; its question whether to leave setup is answered No.
    machine.press("enter", *["down"] * TO_COMMIT)
    committed = setup.look(machine, "at_commit").crop(DAD_FIELD)
    machine.press("enter", "esc")
    machine.press("esc", "esc", "esc")
    save_and_stay(machine)
    setup.look(machine, "saved", until=lambda shown: not shows_box(shown), what="the page without a box")
    machine.press("f7", "left", "enter")
    open_dad_count(machine, "Exit")
    machine.press(*["down"] * TO_COMMIT)
    setup.look(machine, "read_back", until=lambda shown: shown.crop(DAD_FIELD) == committed, what="the field as it was")


def test_each_line_of_a_save_that_two_cards_keep_in_part_names_its_card(state, power_on):
    """Both cards have the platform's IPv6 forms, whose rows and lines read alike but for the card's address."""
    machine = setup.enter(power_on(extra=card("rtl8139") + card("e1000", "52:54:00:12:34:57", 1)))
    start = "Main"
    for ipxe_row, ipv6_row in TWO_CARD_ROWS.values():
        open_device_settings(machine, start)
        machine.press(*["down"] * ipxe_row, "enter", *["down"] * TO_DOMAIN, "enter")
        machine.type("lan.test")
        machine.press("enter", "esc", "esc")
        open_dad_count(machine, "Advanced", ipv6_row)
        machine.press("enter")
        machine.type("3")
        machine.press("enter", "esc", "esc", "esc")
        start = "Advanced"
    save_and_stay(machine)
    setup.look(machine, "named", until=lambda shown: says(shown, EACH_CARD_NAMED), what="the box that names each card")


def test_the_defaults_loaded_and_saved_with_three_cards_are_the_boards_own_and_the_reset_follows(state, power_on):
    cards = (card("rtl8139") + card("e1000", "52:54:00:12:34:57", 1)
             + card("virtio-net-pci", "52:54:00:12:34:58", 2, "virtio"))
    machine = setup.enter(power_on(extra=cards))
    fresh = state.variables.get("Setup", setup.SETUP_GUID)
    setup.go_to_tab(machine, "Advanced")
    machine.press("enter", "enter", "up", "enter")
    setup.save_and_reset(machine)
    assert setup.stored_setting(state, "Multithreading") == 0

    setup.save_the_defaults(machine)
    assert state.variables.get("Setup", setup.SETUP_GUID) == fresh


def test_a_policy_that_the_ipv6_driver_keeps_over_its_default_is_no_failure_and_shown_as_it_holds_it(state, power_on):
    machine = setup.enter(power_on(extra=card("rtl8139")))
    open_ipv6_settings(machine)
    held = setup.look(machine, "held").crop(POLICY_FIELD)
    machine.press("f9", "enter")
    setup.look(machine, "defaults", until=lambda shown: shown.crop(POLICY_FIELD) != held, what="the policy's default")
    machine.press("esc", "esc", "esc")
    save_and_stay(machine)
    assert not shows_box(setup.look(machine, "saved"))
    open_ipv6_settings(machine, "Exit")
    setup.look(machine, "shown", until=lambda shown: shown.crop(POLICY_FIELD) == held, what="the policy it holds")
