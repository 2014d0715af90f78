"""Setup by pointer, the clock, and another driver's boxes during POST."""

import pytest
from PIL import Image, ImageChops

from vm import qemu, setup
from vm.machine import Machine

PICKER_BOX = (0x2A, 0x2A, 0x2A)
PROGRESS_BAR = (0x34, 0x34, 0x34)
BUTTON_FOCUS = (0x14, 0x77, 0x8A)
# For each screen: the Advanced tab, the clock, and an empty spot of the header.
PLACES = {"1920x1080": ((620, 115), (1600, 1045), (900, 30)), "1024x768": ((330, 92), (850, 750), (450, 20))}


def area_of(picture: Image.Image, color: tuple[int, int, int]) -> tuple[int, int, int, int] | None:
    """Around all runs of the colour; single pixels at the edges of letters do not count."""
    red, green, blue = ImageChops.difference(picture, Image.new("RGB", picture.size, color)).split()
    same = ImageChops.lighter(ImageChops.lighter(red, green), blue).point(lambda level: 255 * (level == 0))
    for shift in 1, 2, 4, 8:
        same = ImageChops.darker(same, ImageChops.offset(same, shift, 0))
    box = same.getbbox()
    return box and (box[0] - 15, *box[1:])


def middle(box: tuple[int, int, int, int]) -> tuple[int, int]:
    return (box[0] + box[2]) // 2, (box[1] + box[3]) // 2


def clock_date(machine: Machine) -> tuple[int, int, int]:
    now = machine.qmp.call("qom-get", path="/machine", property="rtc-time")
    return now["tm_year"] + 1900, now["tm_mon"] + 1, now["tm_mday"]


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_browsing_and_setting_the_clock(power_on, screen):
    advanced, clock, rest = PLACES[screen]
    machine = setup.enter(power_on(screen=screen, clock="2024-01-31T10:08:00"))
    machine.move_pointer(*rest)
    main = setup.look(machine, until=lambda shown: f"{shown.width}x{shown.height}" == screen, what="setup in its mode")

    # A tab, its first submenu, a list in that, and back: neither the pointer nor the pages leave anything behind.
    machine.click(*advanced)
    machine.move_pointer(*rest)
    tab = setup.look(machine, "tab", until=lambda shown: setup.above_the_clock(shown) != setup.above_the_clock(main),
                     what="another tab")
    first_row = middle(area_of(tab.crop((0, 0, tab.width // 2, tab.height)), BUTTON_FOCUS))
    machine.click(*first_row, count=2)
    setup.look(machine, "list")
    machine.click(*rest, button="right")
    machine.move_pointer(*first_row)
    before = area_of(setup.look(machine), BUTTON_FOCUS)
    machine.wheel(2)
    setup.look(machine, "wheel", until=lambda shown: (area_of(shown, BUTTON_FOCUS) or before)[1] > before[1],
               what="the focus lower down")
    machine.click(*rest, button="right")
    setup.look(machine, until=lambda shown: setup.above_the_clock(shown) == setup.above_the_clock(tab),
               what="the tab as it was")

    machine.click(*clock)
    picker = setup.look(machine, "picker", until=lambda shown: area_of(shown, PICKER_BOX), what="the date picker")
    left, top, _, bottom = area_of(picker, PICKER_BOX)
    header = area_of(picker.crop((0, 0, main.width, (top + bottom) // 2)), PICKER_BOX)
    machine.click(header[2] - 12, top + 12)
    machine.press(*["tab"] * 6)
    def ok_button(shown: Image.Image):
        return area_of(shown.crop((left, bottom, main.width, main.height)), BUTTON_FOCUS)

    ok = ok_button(setup.look(machine, "february", until=ok_button, what="the focus on OK"))
    assert clock_date(machine) == (2024, 1, 31)
    machine.click(left + middle(ok)[0], bottom + middle(ok)[1])
    setup.settle(machine)
    assert clock_date(machine) == (2024, 2, 29)


def test_holding_the_back_button_goes_back_once(power_on):
    back_button, rest = (26, 130), PLACES["1024x768"][2]
    machine = setup.enter(power_on(screen="1024x768"))
    setup.go_to_tab(machine, "Advanced")
    machine.press("down", "enter", "down", "down", "down")
    machine.move_pointer(*rest)
    onboard_devices = setup.look(machine, "onboard_devices")
    machine.press("enter")
    setup.look(machine, "serial_port",
               until=lambda shown: setup.above_the_clock(shown) != setup.above_the_clock(onboard_devices),
               what="the page below")

    # The button repeats while it is held, and the page must not climb with it.
    machine.hold(*back_button, seconds=2)
    machine.move_pointer(*rest)
    setup.look(machine, "held",
               until=lambda shown: setup.above_the_clock(shown) == setup.above_the_clock(onboard_devices),
               what="the page above, and no further")


def test_a_drivers_boxes_during_post(state, power_on):
    state.set_scenario("memory.changed", "yes")
    state.variables.set("Timeout", b"\xff\xff")
    machine = power_on()
    machine.log.wait("memory check offered")
    question = machine.wait_for_screen(lambda picture: area_of(picture, BUTTON_FOCUS), "the question",
                                       qemu.TEXT_CONSOLE, name="question")
    machine.click(*middle(area_of(question, BUTTON_FOCUS)))
    # The bar moves on until the check is over, so it is seen in whatever picture shows it.
    machine.wait_for_screen(lambda picture: area_of(picture, PROGRESS_BAR), "the progress bar", qemu.TEXT_CONSOLE,
                            name="progress", settled=False)
    machine.log.wait("memory check passed")
    machine.log.wait("POST begins")

    # The last box goes by itself, and the text above it is sharp again: it has only two colours.
    machine.wait_for_screen(lambda picture: len(picture.getcolors(1 << 24)) == 2, "the POST screen alone",
                            qemu.TEXT_CONSOLE)
    machine.press("delete")
    setup.wait_for(machine)
