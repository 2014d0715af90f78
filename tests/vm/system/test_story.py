"""A new board's first day, from its logo to Linux."""

import flash_image
from vm import paths, setup
from vm.boot_options import file_node, load_option, order

FAN_APPLY_BUTTON = (850, 700)
SILENT = 1


def change_everything(machine) -> None:
    machine.press("tab", "enter", *["down"] * 4, "enter", "tab", "tab")  # Deutsch
    setup.go_to_tab(machine, "Advanced")
    machine.press("enter", "enter", "up", "enter", "esc")  # Multithreading goes off.

    setup.go_to_tab(machine, "Monitor", start="Advanced")
    machine.press("down", "enter", "right", "enter")
    machine.click(*FAN_APPLY_BUTTON)
    setup.look(machine, "fans")
    machine.press("esc")

    setup.go_to_tab(machine, "Boot", start="Monitor")
    machine.press("down", "+")
    setup.look(machine, "order")

    setup.go_to_tab(machine, "Security", start="Boot")
    machine.press("enter", *"open", "enter", *"open", "enter")

    setup.go_to_tab(machine, "Main", start="Security")
    setup.open_tool(machine, "UserProfiles")
    machine.press("enter", "enter")
    machine.log.wait("profile 1 saved: EFI_SUCCESS")


def test_from_a_new_board_to_updated_firmware_and_linux(state, power_on):
    image = flash_image.bare("1.30")
    state.add_linux_disk()
    disk = state.add_disk("tools", {"loader.efi": (paths.FIRMWARE / "loader.efi").read_bytes(), "KT40VRZ1.30": image})
    state.variables.set("Boot0001", load_option("Rescue", disk.hard_drive_node() + file_node("loader.efi")))
    state.variables.set("BootOrder", order(1))

    # The logo is there from the second start on.
    machine = power_on(screen="1024x768")
    machine.log.wait("loader: Boot0001")
    machine.reset()
    machine.log.wait("POST begins")
    machine.wait_for_screen(lambda shown: shown.crop((412, 200, 612, 500)).getbbox(), "the logo", name="logo")
    machine.press("delete")
    change_everything(setup.wait_for(machine))
    setup.save_and_reset(machine)

    setup.ask_for_setup(machine)
    machine.press(*"open", "enter")
    setup.open_tool(setup.wait_for(machine), "Flarion")
    setup.wait_for_image_list(machine)
    machine.press("enter", "enter")
    machine.log.wait("flash: written")
    setup.look(machine, "updated")
    machine.press("enter")
    machine.wait_for_reset()

    # The file begins with the variable's four bytes of attributes, which busybox's od -j does not skip there.
    stored = bytes.fromhex(machine.shell(f"od -An -v -tx1 /sys/firmware/efi/efivars/Setup-{setup.SETUP_GUID}"))[4:]
    assert setup.setting(stored, "Multithreading") == 0
    assert setup.setting(stored, "CpuFan1.Mode") == SILENT
    assert state.variables.get("PlatformLang") == b"de-DE\0"
    assert state.flash.read_bytes() == image
    assert machine.log.text.count("loader: Boot0001") == 1
