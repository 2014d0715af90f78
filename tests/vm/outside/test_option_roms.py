"""Network cards' option ROMs and the firmware's own HTTP boot driver: other makers' forms under Device Settings."""

from PIL import Image, ImageChops, ImageStat

from vm import paths, setup
from vm.setup import BOX_PANEL, shows_box

ROMS = "/usr/lib/ipxe/qemu"
# What the box says when the card refuses: its words, as the driver draws them at 1920 x 1080.
REFUSED = paths.ROOT / "tests/screens/option_roms/refused.png"
# The card's form set as its row shows on Advanced > Device Settings at 1920 x 1080, without the focus, and where the
# rows of that page stand.
CARD_ROW = paths.ROOT / "tests/screens/option_roms/card_row.png"
ROWS, FIRST_ROW_MIDDLE, ROW_PITCH, ROW_LEFT, ROW_RIGHT, ROW_HALF_HEIGHT = 14, 244, 50, 50, 900, 22
# Of the card's form: from its first question to its domain name, and where the field of that row is.
TO_DOMAIN = 6
DOMAIN_FIELD = (945, 725, 1290, 760)
# Of the Exit page: from its first row to Save Changes.
TO_SAVE = 4


def card(model: str) -> tuple[str, ...]:
    return ("-netdev", "user,id=lan,restrict=on",
            "-device", f"{model},netdev=lan,romfile={ROMS}/efi-{model}.rom")


def box_panel(picture) -> Image.Image | None:
    """The inside of the box over the page, with its message and buttons."""
    red, green, blue = ImageChops.difference(picture, Image.new("RGB", picture.size, BOX_PANEL)).split()
    area = ImageChops.lighter(ImageChops.lighter(red, green), blue).point(lambda value: 255 * (value == 0)).getbbox()
    return picture.crop(area) if area else None


def card_row(picture) -> int:
    """Which row of Device Settings, counted from the first, holds the card's form set: found by its name."""
    title = Image.open(CARD_ROW).convert("RGB")
    matches = [row for row in range(1, ROWS) if ImageStat.Stat(ImageChops.difference(title, picture.crop(
        (ROW_LEFT, FIRST_ROW_MIDDLE + row * ROW_PITCH - ROW_HALF_HEIGHT,
         ROW_RIGHT, FIRST_ROW_MIDDLE + row * ROW_PITCH + ROW_HALF_HEIGHT)))).mean == [0, 0, 0]]
    assert len(matches) == 1, f"the card's form set is in rows {matches}"
    return matches[0]


def open_device_settings(machine, start: str = "Main"):
    """Pages keep their focus, so each list is climbed to its top first."""
    top = ["pageup"] * 3
    setup.go_to_tab(machine, "Advanced", start)
    machine.press(*top, *["down"] * 5, "enter", *top)
    return setup.look(machine, "device_settings")


def open_card_form(machine, start: str = "Main") -> None:
    machine.press(*["down"] * card_row(open_device_settings(machine, start)), "enter")


def set_domain(machine, name: str) -> None:
    machine.press(*["down"] * TO_DOMAIN, "enter")
    machine.type(name)
    machine.press("enter")


def save_and_stay(machine, start: str = "Advanced") -> None:
    setup.go_to_tab(machine, "Exit", start)
    machine.press(*["pageup"] * 3, *["down"] * TO_SAVE, "enter", "left", "enter")


def save_and_read_back(machine):
    """From the card's form: saves, then discards, which reads every setting again from its driver."""
    machine.press("esc", "esc")
    save_and_stay(machine)
    setup.look(machine, "saved", until=lambda shown: not shows_box(shown), what="the page without a box")
    machine.press("f7", "left", "enter")
    open_card_form(machine, "Exit")
    return setup.look(machine, "read_back").crop(DOMAIN_FIELD)


def test_the_cards_form_set_is_listed_and_a_setting_comes_back_from_the_card(state, power_on):
    machine = setup.enter(power_on(extra=card("rtl8139")))
    open_card_form(machine)
    empty = setup.look(machine, "form").crop(DOMAIN_FIELD)
    set_domain(machine, "lan.test")
    machine.press("down")
    typed = setup.look(machine, "typed").crop(DOMAIN_FIELD)
    assert typed != empty
    assert save_and_read_back(machine) == typed


def test_a_card_that_refuses_every_save_is_reported(state, power_on):
    machine = setup.enter(power_on(extra=card("e1000")))
    open_card_form(machine)
    set_domain(machine, "lan.test")
    machine.press("esc", "esc")
    save_and_stay(machine)
    reference = Image.open(REFUSED).convert("RGB").tobytes()
    setup.look(machine, "refused", until=lambda shown: (panel := box_panel(shown)) and panel.tobytes() == reference,
               what="the box that tells of the refusal")


def test_a_save_without_edits_writes_no_variable_and_makes_no_boot_option(state, power_on):
    machine = setup.enter(power_on(extra=card("rtl8139")))
    before = list(state.variables.records())
    save_and_stay(machine, "Main")
    setup.look(machine, "saved", until=lambda shown: not shows_box(shown), what="the page without a box")
    assert list(state.variables.records()) == before


def clear_domain(machine) -> None:
    """A field that is entered has all its text chosen, which the first key replaces."""
    machine.press(*["down"] * TO_DOMAIN, "enter", "backspace", "enter")


def test_a_setting_changed_back_after_a_save_is_stored_again(state, power_on):
    machine = setup.enter(power_on(extra=card("rtl8139")))
    open_card_form(machine)
    empty = setup.look(machine, "empty").crop(DOMAIN_FIELD)
    set_domain(machine, "d.test")
    machine.press("esc", "esc")
    save_and_stay(machine)
    open_card_form(machine, "Exit")
    setup.look(machine, "first_save", until=lambda shown: shown.crop(DOMAIN_FIELD) != empty, what="the field changed")

    # Back to what the card held when setup was entered.
    clear_domain(machine)
    assert save_and_read_back(machine) == empty


def test_defaults_keep_the_setting_that_was_saved_where_the_card_has_no_default(state, power_on):
    machine = setup.enter(power_on(extra=card("rtl8139")))
    open_card_form(machine)
    set_domain(machine, "lan.test")
    machine.press("down")
    saved = setup.look(machine, "typed").crop(DOMAIN_FIELD)
    machine.press("esc", "esc")
    save_and_stay(machine)
    machine.press("f9", "left", "enter")
    open_card_form(machine, "Exit")
    setup.look(machine, "defaults", until=lambda shown: shown.crop(DOMAIN_FIELD) == saved, what="the field as it was")
