"""F11 during POST."""

from vm import paths
from vm.boot_options import file_node, load_option, order

LOADER = "EFI/test/loader.efi"
MENU_STARTS = "status: progress 0x03050007"
SETUP_RUNS = "status: progress 0x03050006"


def test_the_menu_scrolls_and_boots_the_pick(state, power_on):
    disk = state.add_disk("loader", {LOADER: (paths.FIRMWARE / "loader.efi").read_bytes()})
    numbers = range(1, 17)
    for number in numbers:
        option = load_option(f"System {number}", disk.hard_drive_node() + file_node(LOADER), str(number))
        state.variables.set(f"Boot{number:04X}", option)
    state.variables.set("BootOrder", order(*numbers))
    state.variables.set("Timeout", b"\xff\xff")

    machine = power_on()
    machine.log.wait("board: POST begins")
    machine.press("f11")
    machine.log.wait(MENU_STARTS)
    machine.press(*["down"] * 15, "f3")
    machine.screenshot("menu")
    machine.press("enter")
    assert machine.log.wait(r"loader: (.*\))")[1] == "Boot0010 (16)"
    machine.press("tab", "enter")  # The menu is back, and its first button enters setup.
    machine.log.wait(SETUP_RUNS)
