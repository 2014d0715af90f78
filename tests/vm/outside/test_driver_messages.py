"""The firmware's own IPv4 form, whose driver refuses a save that it cannot take with a message box of its own."""

from vm import setup

NETWORK_CARD = ("-netdev", "user,id=net,restrict=on", "-device", "virtio-net-pci,netdev=net,romfile=")
# The driver's message box, which it draws on the text console and takes a key for.
MESSAGE = (0, 0, 152)
# Of the Exit page: from its first row to Save Changes.
TO_SAVE = 4


def shows_message(picture) -> bool:
    return any(count > 1000 and colour == MESSAGE for count, colour in picture.getcolors(1 << 24))


def test_setup_is_whole_again_after_the_drivers_message_during_a_save(state, power_on):
    machine = setup.enter(power_on(screen="1920x1080", extra=NETWORK_CARD))
    setup.go_to_tab(machine, "Advanced")
    machine.press(*["down"] * 5, "enter")  # Device Settings
    machine.press(*["down"] * 10, "enter")  # IPv4 Network Configuration
    # Configured by hand, but with neither an address nor a subnet mask.
    machine.press("enter", "down", "enter", "esc")
    setup.go_to_tab(machine, "Exit", "Advanced")
    machine.press(*["down"] * TO_SAVE, "enter", "left", "enter")

    machine.log.wait("board: text: Invalid Subnet Mask!")
    machine.wait_for_screen(shows_message, "the driver's message")
    machine.screenshot("message")
    machine.send_key("enter")  # The driver reads it itself.
    machine.wait_for_screen(lambda shown: setup.shows_box(shown) and not shows_message(shown),
                            "setup's box, without the driver's message", name="box")
    machine.press("enter")
    setup.look(machine, "after", until=lambda shown: not setup.shows_box(shown) and not shows_message(shown),
               what="setup without a box or the driver's message")
