"""The board browser, with the machine's real drives, card and USB devices."""

import re
import sys

import pytest
from PIL import Image, ImageChops

from vm import paths, setup
from vm.disks import Disk

sys.path.insert(0, str(paths.ROOT / "src/resources/artwork"))
from boarvix import close_ups  # noqa: E402
from boarvix.layout import AREAS  # noqa: E402

HIGHLIGHT = (0xFA, 0x0A, 0x0A)
TWO_FUNCTION_CARD = ("-device", "pcie-root-port,id=pcie1,chassis=1",
                     "-device", "ich9-intel-hda,bus=pcie1,addr=0.0,multifunction=on",
                     "-device", "ich9-usb-uhci1,bus=pcie1,addr=0.1")
# Each close-up, with one of its hot spots.
CLOSE_UPS = {"FrontPanel": "Headphone", "FrontUsb": "Usb4", "FrontUsb3": "Usb3Port5", "SataPorts": "Sata0", "RearPanel": "Lan1"}


def highlighted(screen: Image.Image) -> tuple | None:
    """What the highlights span, as left, top, right and bottom."""
    red, green, blue = ImageChops.difference(screen, Image.new("RGB", screen.size, HIGHLIGHT)).split()
    return ImageChops.lighter(ImageChops.lighter(red, green), blue).point(lambda value: 255 * (value == 0)).getbbox()


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_the_page(state, power_on, screen):
    state.add_disk("first")
    machine = power_on(screen=screen)
    setup.open_tool(setup.enter(machine), "Boarvix")
    width, height = setup.look(machine, "board").size
    board = AREAS["Board"]

    def on_screen(name: str, view=board) -> tuple:
        box = AREAS[name]
        left = (width - board.width) // 2 + (board.width - view.width) // 2 + box.x
        top = (height - board.height) // 2 + (board.height - view.height) // 2 + box.y
        return left, top, left + box.width, top + box.height

    def middle(box: tuple) -> tuple[int, int]:
        return (box[0] + box[2]) // 2, (box[1] + box[3]) // 2

    def hover(name: str, view=board) -> None:
        box = on_screen(name, view)
        machine.move_pointer(*middle(box))
        machine.wait_for_screen(lambda picture: highlighted(picture) == box, f"a highlight on {name}")
        machine.screenshot(name)

    machine.press("f1")
    setup.look(machine, "all", until=lambda shown: (highlighted(shown) or (0, 0))[1] == on_screen("RearPanel")[1],
               what="every part lit")
    machine.press("tab")
    setup.look(machine, until=lambda shown: highlighted(shown) == on_screen("Chipset"), what="the chipset lit")
    hover("DimmA1")
    hover("Card")

    views = close_ups.draw()
    for name, spot in CLOSE_UPS.items():
        machine.press(*["esc"] * (name != "FrontPanel"))
        machine.click(*middle(on_screen(name)))
        hover(spot, views[name])

    # The tablet has the first socket of the rear panel, and a stick gets the next.
    hover("Usb3Port1", views["RearPanel"])
    socket = on_screen("Usb3Port1", views["RearPanel"])
    empty = machine.settled_screenshot().crop(socket)
    stick = Disk.create(state.folder / "stick.img", None)
    machine.qmp.call("blockdev-add", **{"driver": "file", "node-name": "stick", "filename": str(stick.path)})
    machine.qmp.call("device_add", driver="usb-storage", drive="stick")
    machine.wait_for_screen(lambda picture: picture.crop(socket) != empty, "the stick")
    machine.press("f1")
    setup.look(machine, "stick")

    machine.press("esc", "esc")
    setup.look(machine, "closed", until=lambda shown: highlighted(shown) is None, what="nothing lit")


def test_the_inventory(state, power_on):
    state.add_disk("first")
    state.add_disk("stick", bus="usb")
    machine = power_on(probe="inventory", extra=TWO_FUNCTION_CARD)
    machine.log.wait("writes: 0, screens: 0\nprobe ended: EFI_SUCCESS")
    text = "\n".join(re.findall("^first: (.*)", machine.log.text, re.MULTILINE))
    for expected in ("DDR4_A1: G.Skill  8192MB 1066MHz (DDR4-2133) 15-15-15-36\n         XMP2.0 Profile 1: 1600MHz",
                     "SATA3_0: QEMU HARDDISK, SN:QM", "USB1:  Mouse\n  QEMU USB Tablet",
                     "USB3_1:  Mass Storage\n  QEMU USB HARDDRIVE",
                     "PCIE1: Function 0 Intel Corporation HD Audio Device, ID=293E8086",
                     "       Function 1 Intel Corporation UHCI USB Controller, ID=29348086"):
        assert expected in text
    assert machine.log.text.count("dead: SATA3_0: Empty") == 2
