"""The road that users take every day: setup, a change, the defaults, the boot menu, Linux, a screen capture, a
profile and an update. No box comes up on it that the user did not ask for."""

import flash_image
from vm import linux, setup

IMAGE = "KT40VRZ1.30"


def no_box(machine, name: str) -> None:
    assert not setup.shows_box(setup.look(machine, name)), f"a box on {name}"


def test_the_everyday_road(state, power_on):
    image = flash_image.bare("1.30")
    state.add_linux_disk()
    stick = state.add_disk("stick", {IMAGE: image}, bus="usb", label="STICK")

    machine = setup.enter(power_on(screen="1920x1080"))
    no_box(machine, "setup")
    setup.go_to_tab(machine, "Advanced")
    machine.press("enter", "enter", "up", "enter", "esc")  # Multithreading goes off.
    no_box(machine, "changed")
    setup.save_and_reset(machine)
    assert setup.stored_setting(state, "Multithreading") == 0

    # The defaults, then the save: the question of each, and nothing after them.
    assert not setup.shows_box(setup.save_the_defaults(machine)), "a box on the defaults"
    assert setup.stored_setting(state, "Multithreading") == 1

    # The boot menu's first entry is Linux.
    machine.log.wait("board: POST begins")
    machine.press("f11")
    machine.log.wait(setup.BOOT_MENU)
    machine.wait_for_screen(lambda shown: shown.getbbox() is not None, "the boot menu", name="boot_menu")
    machine.press("enter")
    assert machine.shell("echo up") == "up"
    machine.serial.wait(linux.PROMPT)
    machine.send_serial("reboot -f\n")

    # A capture: the box that tells where it went is the user's, and nothing follows it.
    setup.enter(machine)
    machine.press("f12")
    machine.wait_until(lambda: any(name.endswith(".BMP") for name in stick.files()), "the capture")
    setup.wait_for_box(machine, "captured", "the box that tells where the capture went")
    machine.press("enter")
    no_box(machine, "after_the_capture")

    setup.open_tool(machine, "UserProfiles")
    machine.press("enter", "enter")
    machine.log.wait("profile 1 saved: EFI_SUCCESS")
    no_box(machine, "profile_saved")
    machine.press("esc", *["pageup"] * 3)  # The page keeps its row: back to the top, where open_tool counts from.

    setup.go_to_tab(machine, "Main", start="Tools")
    setup.open_tool(machine, "Flarion")
    setup.wait_for_image_list(machine)
    machine.press("enter", "enter")
    setup.finish_the_update(machine, "updated")
    assert state.flash.read_bytes() == image

    setup.enter(machine)
    no_box(machine, "after_the_update")
