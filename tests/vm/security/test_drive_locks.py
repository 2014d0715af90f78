"""A drive's own password, on the machine's real drives."""

from vm import paths, setup
from vm.boot_options import file_node, load_option, order
from vm.setup import shows_box

BOOTED = r"loader: Boot0010 \(open\)"


def enter(machine, *entries: str) -> None:
    for entry in entries:
        machine.press(*entry, "enter")


def wait_for_lock_box(machine) -> None:
    """Keys that come before it shows are dropped."""
    machine.log.wait("board: the drives are ready")
    machine.wait_for_screen(shows_box, "the box of the locked drive")


def wait_for_refusal(machine) -> None:
    """The box that a refused password opens, in place of the password field: keys that come before it are dropped."""
    machine.wait_for_screen(
        lambda picture: shows_box(picture) and picture.getpixel(
            (picture.width // 2, picture.height // 2 + 15)) != setup.FIELD, "the box of the refused password")


def test_a_password_set_in_setup_locks_the_drive(state, power_on):
    disk = state.add_disk("system", {"loader.efi": (paths.FIRMWARE / "loader.efi").read_bytes()})
    state.variables.set("Boot0010", load_option("Loader", disk.hard_drive_node() + file_node("loader.efi"), "open"))
    state.variables.set("BootOrder", order(0x10))

    machine = setup.enter(power_on(screen="1024x768"))
    setup.go_to_tab(machine, "Security")
    machine.press("end")
    setup.look(machine, "security")
    machine.press("enter", "end")
    enter(machine, "", "boss", "boss")
    machine.log.wait("set as master: EFI_SUCCESS")
    machine.press("up")
    enter(machine, "", "Mine", "mine")
    machine.log.wait("set as user: EFI_SUCCESS")
    setup.look(machine, "drive")

    machine.reset()
    wait_for_lock_box(machine)
    setup.look(machine, "locked")
    enter(machine, "", "boss")
    machine.log.wait("unlock as user: EFI_ACCESS_DENIED")
    wait_for_refusal(machine)
    machine.press("enter", *"mine")
    setup.look(machine, "entry")
    machine.press("enter")
    machine.log.wait(": frozen")
    machine.log.wait(BOOTED)
