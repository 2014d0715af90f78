"""Boot favourites, of UEFI options and of the legacy BIOS's drives."""

from uuid import UUID

import pytest

from vm import paths, setup
from vm.boot_options import file_node, load_option, order

BOARD_GUID = UUID("8F132913-6907-4192-A227-6CBCD7A50E6C")
LOADER = "EFI/test/loader.efi"
SELECTION = (0x0E, 0x33, 0x3D)
TILE_WIDTH = 197


def selected_tile(screen) -> int | None:
    """Counted from 1, among four tiles."""
    left = (screen.width - 4 * TILE_WIDTH) // 2
    for tile in range(4):
        pixel = screen.getpixel((left + tile * TILE_WIDTH + 20, 270))
        if all(0 <= shown - wanted < 16 for shown, wanted in zip(pixel, SELECTION)):
            return tile + 1
    return None


@pytest.mark.parametrize("screen, countdown", [("1024x768", True), ("1920x1080", False)])
def test_five_favorites_and_their_picker(state, power_on, screen, countdown):
    system = state.add_disk("a", {LOADER: (paths.FIRMWARE / "loader.efi").read_bytes()})
    state.add_disk("b")
    state.add_disk("c")
    state.add_disk("stick", bus="usb")
    state.variables.set("Boot0010", load_option("Loader", system.hard_drive_node() + file_node(LOADER), "chosen"))
    state.variables.set("BootOrder", order(0x10))
    state.set_scenario("boot.legacy_bios", "yes")

    machine = setup.enter(power_on(screen=screen))
    machine.press("left", "left")
    machine.press("end", "enter", "down", "enter", "up", "enter")  # The picker on, and the page above it.
    for slot in range(5):
        machine.press("enter")
        if slot == 0:
            setup.look(machine, "devices")
        machine.press("enter", "enter", "down")
    machine.press("up", "enter", "enter")  # The last one is the default.
    setup.look(machine, "slots")
    records = [state.variables.get(f"NrvOP{slot:02}", BOARD_GUID) for slot in range(5)]
    # Kind and flags: the UEFI option's record says that its arguments follow its path.
    assert [(record[1], record[2]) for record in records] == [(3, 2), (0, 0), (0, 0), (0, 0), (1, 1)]
    assert "chosen".encode("utf-16-le") in records[0]
    assert records[1][68:100].rstrip(b"\0") == b"QM00001"
    if not countdown:
        machine.press("esc", "down", "down", "enter", "up", "enter")
    setup.save_and_reset(machine)

    machine.wait_for_screen(lambda shown: selected_tile(shown) == 4, "the picker, on its default")
    machine.screenshot("picker")
    if countdown:
        machine.log.wait(r"legacy boot tries (1[7-9]|[2-4]\d) 1 2 3\.")
    else:
        machine.press("home", "enter")
        machine.log.wait(r"loader: Boot0010 \(chosen\)")
