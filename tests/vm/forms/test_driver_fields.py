"""The text fields of the firmware's own IPv4 form, whose driver answers a bad address with a message of its own."""

from vm import setup

NETWORK_CARD = ("-netdev", "user,id=net,restrict=on", "-device", "virtio-net-pci,netdev=net,romfile=")
# The driver's message box, which it draws on the text console and takes a key for.
MESSAGE = (0, 0, 152)
FOCUS = (20, 119, 138)
ROW_MARKER_X = 200
GATEWAY_Y = 309
DNS_Y = 343


def open_gateway(machine):
    """The card's IPv4 form, configured by hand, with the focus on its empty gateway field."""
    setup.go_to_tab(machine, "Advanced")
    machine.press(*["down"] * 5, "enter")  # Device Settings
    machine.press(*["down"] * 10, "enter")  # IPv4 Network Configuration
    machine.press("enter", "down", "enter")  # Configured: Enabled, which shows the address fields.
    machine.press(*["down"] * 4)
    setup.look(machine, until=lambda shown: shown.getpixel((ROW_MARKER_X, GATEWAY_Y)) == FOCUS,
               what="the focus on the gateway")


def message_area(screen):
    pixels = screen.convert("RGB")
    return [(x, y) for y in range(pixels.height) for x in range(pixels.width) if pixels.getpixel((x, y)) == MESSAGE]


def test_enter_on_an_untouched_field_tells_the_driver_nothing(state, power_on):
    machine = setup.enter(power_on(screen="1024x768", extra=NETWORK_CARD))
    open_gateway(machine)
    machine.press("enter", "down")
    setup.look(machine, "next_row", until=lambda shown: shown.getpixel((ROW_MARKER_X, DNS_Y)) == FOCUS,
               what="the focus on the next row")
    assert "Invalid Gateway" not in machine.log.text


def test_the_drivers_message_goes_with_its_key(state, power_on):
    machine = setup.enter(power_on(screen="1024x768", extra=NETWORK_CARD))
    open_gateway(machine)
    before = machine.settled_screenshot("before")
    machine.press("1", "enter")
    machine.log.wait("board: text: Invalid Gateway!")
    shown = machine.wait_for_screen(lambda screen: len(message_area(screen)) > 1000, "the driver's message")
    machine.screenshot("message")
    area = message_area(shown)
    box = (min(x for x, _ in area), min(y for _, y in area), max(x for x, _ in area) + 1, max(y for _, y in area) + 1)

    machine.send_key("enter")  # The driver reads it itself.
    after = machine.wait_for_screen(lambda screen: not message_area(screen), "setup without the message")
    machine.screenshot("after")
    assert after.crop(box).tobytes() == before.crop(box).tobytes()
    machine.press("down")
    setup.look(machine, "next_row", until=lambda shown: shown.getpixel((ROW_MARKER_X, DNS_Y)) == FOCUS,
               what="the focus on the next row")
