"""Another maker's forms that break the rules, from a card's option ROM (tests/vm/outside/foreign_forms.cpp): they
must not trap the user, keep the board's settings from being saved, or write past their stores."""

from uuid import UUID

import pytest

from vm import paths, setup
from vm.option_rom import option_rom
from vm.setup import shows_box

VENDOR = UUID("C7E1A9D2-4B36-4F50-8E1D-3A9B56F20C47")
E1000 = (0x8086, 0x100E)
# The package lists of tools/make_foreign_forms.py, in their order.
TRAP_CARD, BLOCKING_CARD, LONG_CARD, LONG_TEXT, FORMLESS_CARD, TWIN_CARDS, LINKED_CARD, PAIRED_CARD = range(8)
# Of Advanced > Device Settings: the firmware's own form sets come first.
FIRST_CARD_ROW = 9
# Of the Exit page: from its first row to Save Changes.
TO_SAVE = 4


def foreign_card(state, *lists: int) -> tuple[str, ...]:
    """A card whose driver publishes those of the lists, and all of them when none is named."""
    if lists:
        state.variables.set("ForeignFormSets", sum(1 << place for place in lists).to_bytes(4, "little"), VENDOR)
    rom = state.folder / "foreign_forms.rom"
    rom.write_bytes(option_rom((paths.FIRMWARE / "foreign_forms.efi").read_bytes(), *E1000))
    return ("-netdev", "user,id=lan,restrict=on", "-device", f"e1000,netdev=lan,romfile={rom}")


def items(picture):
    """The page's rows and title, without the clock, which goes on."""
    return picture.crop((0, picture.height // 8, picture.width // 2, picture.height * 9 // 10))


def open_card(machine, row: int, start: str = "Main") -> None:
    """`row` counts the form sets that the card publishes."""
    setup.go_to_tab(machine, "Advanced", start)
    machine.press(*["down"] * 5, "enter", *["down"] * (FIRST_CARD_ROW + row), "enter")


def save_and_stay(machine, start: str = "Advanced") -> None:
    setup.go_to_tab(machine, "Exit", start)
    machine.press(*["down"] * TO_SAVE, "enter", "left", "enter")


def set_multithreading(machine, enabled: bool, start: str = "Main") -> None:
    """Advanced > CPU Configuration > Multithreading, and back to Advanced. Pages keep their focus, so the list is
    climbed to its top first."""
    setup.go_to_tab(machine, "Advanced", start)
    machine.press(*["pageup"] * 3, "enter", "enter", "down" if enabled else "up", "enter", "esc")


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_a_page_whose_check_always_fires_holds_nobody_and_f7_and_esc_leave_it(state, power_on, screen):
    machine = setup.enter(power_on(screen=screen, extra=foreign_card(state)))
    setup.go_to_tab(machine, "Advanced")
    machine.press(*["down"] * 5, "enter", *["down"] * (FIRST_CARD_ROW + TRAP_CARD))
    listed = items(setup.look(machine, "listed"))
    machine.press("enter")
    setup.look(machine, "trap_card", until=lambda shown: items(shown) != listed, what="the list of items")

    # Nobody has changed anything there, so nothing holds.
    machine.press("pagedown", "esc")
    left = setup.look(machine, "left_untouched")
    assert not shows_box(left) and items(left) == listed

    # An edit is held, until it is given up.
    for leave in ("f7", "esc"):
        machine.press("enter", "+", "right")
        setup.look(machine, f"held_{leave}", until=shows_box, what="a box")
        machine.press("enter", leave)
        if leave == "esc":
            setup.look(machine, "complaint", until=shows_box, what="a box")
            machine.press("enter")
        setup.look(machine, f"discard_{leave}", until=shows_box, what="a box")
        machine.press("left", "enter")
        if leave == "f7":
            machine.press("esc")
        setup.look(machine, f"left_{leave}", until=lambda shown: items(shown) == listed, what="the list of items")
    assert state.variables.get("TrapCard", VENDOR) == b"\0"


def test_esc_from_a_holding_page_gives_up_its_edits_and_keeps_those_of_other_pages(state, power_on):
    machine = setup.enter(power_on(extra=foreign_card(state, TRAP_CARD)))
    set_multithreading(machine, False)
    open_card(machine, 0, "Advanced")
    machine.press("+", "right")
    setup.look(machine, "held", until=shows_box, what="a box")
    machine.press("enter", "esc", "enter")
    setup.look(machine, "discard", until=shows_box, what="a box")
    machine.press("left", "enter", "esc")
    save_and_stay(machine)
    setup.look(machine, "saved", until=lambda shown: not shows_box(shown), what="the page without a box")
    assert setup.stored_setting(state, "Multithreading") == 0
    assert state.variables.get("TrapCard", VENDOR) == b"\0"


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_a_board_setting_is_saved_beside_a_form_set_that_refuses_every_save(state, power_on, screen):
    machine = setup.enter(power_on(screen=screen, extra=foreign_card(state)))
    set_multithreading(machine, False)
    setup.save_and_reset(machine)
    assert setup.stored_setting(state, "Multithreading") == 0

    # With an edit of its own the form set keeps that back, and says so; the rest is saved.
    setup.enter(machine)
    open_card(machine, BLOCKING_CARD)
    machine.press("+", "esc", "esc")
    set_multithreading(machine, True, "Advanced")
    save_and_stay(machine)
    setup.look(machine, "held_back", until=shows_box, what="a box")
    assert setup.stored_setting(state, "Multithreading") == 1
    assert state.variables.get("BlockCard", VENDOR) == b"\0"


def test_questions_past_the_end_of_their_stores_are_refused_and_the_stores_untouched(state, power_on):
    machine = setup.enter(power_on(extra=foreign_card(state, LONG_CARD, FORMLESS_CARD)))
    # Setup has read the forms by now.
    assert "Form set 0f3b7c52-e8a1-4d96-b2c0-7a5e1d94f368 is left out: it has no form" in machine.log.text
    open_card(machine, 0)
    machine.press("+", "down", "+", "esc", "esc")
    set_multithreading(machine, False, "Advanced")
    save_and_stay(machine)
    setup.look(machine, "refused", until=shows_box, what="a box")
    assert state.variables.get("LongCard", VENDOR) == bytes([1, 2, 3, 4])
    assert state.variables.get("EmptyCard", VENDOR) is None
    assert setup.stored_setting(state, "Multithreading") == 0


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_both_form_sets_of_one_package_list_are_listed(state, power_on, screen):
    machine = setup.enter(power_on(screen=screen, extra=foreign_card(state, TWIN_CARDS)))
    setup.go_to_tab(machine, "Advanced")
    machine.press(*["down"] * 5, "enter", *["down"] * FIRST_CARD_ROW)
    first_row = items(setup.look(machine, "listed_first"))
    # A list that ended at the first would keep the focus there.
    machine.press("down")
    second_row = items(setup.look(machine, "listed_second"))
    assert second_row != first_row

    machine.press("up", "enter")
    first = items(setup.look(machine, "first_twin"))
    machine.press("esc", "down", "enter")
    second = items(setup.look(machine, "second_twin"))
    assert len({picture.tobytes() for picture in (first_row, first, second)}) == 3
    machine.press("esc")
    setup.look(machine, "back", until=lambda shown: items(shown) == second_row, what="the list of items")
    assert "is not listed" not in machine.log.text


def test_esc_from_a_held_page_keeps_the_edits_of_the_page_that_it_links_back_to(state, power_on):
    machine = setup.enter(power_on(extra=foreign_card(state, LINKED_CARD)))
    open_card(machine, 0)
    machine.press("+")
    # A link to the page on show stays there, without a word.
    machine.press("down")
    here = items(setup.look(machine, "link_to_itself"))
    machine.press("enter")
    stayed = setup.look(machine, "stayed")
    assert not shows_box(stayed) and items(stayed) == here

    machine.press("down", "enter", "+", "right")
    setup.look(machine, "held", until=shows_box, what="a box")
    machine.press("enter", "esc")
    setup.look(machine, "complaint", until=shows_box, what="a box")
    machine.press("enter")
    setup.look(machine, "discard", until=shows_box, what="a box")
    machine.press("left", "enter")
    setup.look(machine, "back_on_the_card", until=lambda shown: items(shown) != here, what="the list of items")
    setup.save_and_reset(machine)
    assert state.variables.get("LinkedCard", VENDOR) == b"\1\0"


def test_a_check_on_a_question_of_another_page_holds_its_page_and_the_save(state, power_on):
    machine = setup.enter(power_on(extra=foreign_card(state, PAIRED_CARD)))
    open_card(machine, 0)
    machine.press("down", "enter", "+")
    # From the question's page, which has no check of its own, a save is refused.
    setup.look(machine, "set_below")
    machine.press("f10", "left", "enter")
    setup.look(machine, "save_refused", until=shows_box, what="a box")
    # That page can be left; the check's own page holds the user, who may keep the edits there, but not save them.
    # Any key that might leave it brings the box, so the screen is looked at only once one is open.
    machine.press("enter", "esc", "esc")
    setup.look(machine, "held", until=shows_box, what="a box")
    machine.press("enter")
    setup.look(machine, "discard", until=shows_box, what="a box")
    machine.press("right", "enter", "f10")
    setup.look(machine, "held_save", until=shows_box, what="a box")
    machine.press("enter")
    assert state.variables.get("PairedCard", VENDOR) == b"\0\0"
