"""The pages that list what the machine has: its boot options, and the firmware's other drivers."""

import re
from uuid import UUID

from vm import paths, setup
from vm.boot_options import file_node, load_option, order

SETUP = "Setup", setup.SETUP_GUID
USER_DEFAULTS = "UserDefaults", UUID("3EFF0468-BA16-4A03-A1AA-399064A1B2F0")

NETWORK_CARD = ("-netdev", "user,id=net,restrict=on", "-device", "virtio-net-pci,netdev=net,romfile=")
# Named after the card's address. It ends with the policy, which is 1 for DHCP.
IPV4_SETTINGS = "525400123456", UUID("5B446ED1-E30B-4FAA-871A-3654ECA36080")
STOCK_FORMSETS = 13


def test_the_next_boot_follows_the_edited_order(state, power_on):
    disk = state.add_disk("loader", {"loader.efi": (paths.FIRMWARE / "loader.efi").read_bytes()})
    for number, name in enumerate(("Linux", "Windows", "Rescue"), 1):
        state.variables.set(f"Boot{number:04X}", load_option(name, disk.hard_drive_node() + file_node("loader.efi")))
    state.variables.set("BootOrder", order(1, 2, 3))
    machine = power_on(screen="1920x1080")
    setup.enter(machine)

    # Setup comes back in its own mode from an option that is booted at once.
    setup.go_to_tab(machine, "Exit")
    machine.press("end", "enter")
    machine.log.wait("loader: Boot0003")
    setup.look(machine, "exit", until=lambda shown: shown.size == (1920, 1080), what="setup in its own mode")

    # The last one to the top, and then the one below it off.
    machine.press("left", "down", "down", "+", "up", "+", "enter", "pagedown")
    setup.look(machine, "choices")
    machine.press("enter")
    setup.look(machine, "order")
    setup.save_and_reset(machine)

    machine.log.wait("POST begins")
    after_reset = machine.log.wait("(?s).*?(No option to boot to|progress 0x03050007)")[0]
    assert re.findall(r"loader: Boot(\w+)", after_reset) == ["0003", "0002"]


def test_the_firmware_s_own_drivers_can_be_set_up(state, power_on):
    state.set_scenario("mirror.health", "repair")
    machine = power_on(screen="1024x768", extra=NETWORK_CARD)
    setup.enter(machine)
    board_settings = state.variables.get(*SETUP)

    setup.go_to_tab(machine, "Advanced")
    machine.press("end", "enter", "enter", "down", "enter")
    machine.log.wait("the mirror is rebuilt")
    setup.settle(machine)  # The driver's box takes only keys pressed once it is drawn.
    machine.press("enter")
    setup.look(machine, "health")

    machine.press("esc", "esc", "up", "enter")
    setup.look(machine, "drivers")
    seen = set()
    for number in range(STOCK_FORMSETS):
        machine.press("enter", "down")
        seen.add(setup.look(machine, f"formset_{number}").crop((0, 150, 640, 700)).tobytes())
        machine.press("esc", "down")
    assert len(seen) > 9, "only the file choosers, which are empty, look alike"

    # IPv4: configured, by DHCP.
    assert state.variables.get(*IPV4_SETTINGS)[-4] == 0
    machine.press("up", "up", "enter", "+", "down", "+", "end", "enter", "enter")
    machine.wait_until(lambda: state.variables.get(*IPV4_SETTINGS)[-4] == 1, "the card's new policy")

    machine = power_on(screen="1024x768", extra=NETWORK_CARD)
    setup.enter(machine)
    setup.go_to_tab(machine, "Advanced")
    machine.press("end", "up", "enter", "end", "up", "up", "enter")
    setup.look(machine, "after_reset")
    assert state.variables.get(*IPV4_SETTINGS)[-4] == 1
    assert state.variables.get(*SETUP) == board_settings

    # All those drivers' values are more than one variable holds, which must not keep the rest from being saved.
    setup.go_to_tab(machine, "Exit", start="Advanced")
    machine.press("home", *["down"] * 7, "enter", "enter")
    machine.wait_until(lambda: state.variables.get(*USER_DEFAULTS), "the user defaults")
