"""The firmware's own font, string store and device names."""

import re


def test_text_is_measured_stored_and_drawn(power_on):
    machine = power_on(probe="firmware_text")
    assert machine.log.wait("probe ended: (.*)\n")[1] == "EFI_SUCCESS"
    log = machine.log.text
    assert "width: 57\n" in log
    assert re.findall("^string: (.*)", log, re.M) == ["added"] * 8
    assert re.search(r"^device PCI\(1F\|2\)\\ is \S", log, re.M)

    screen = machine.settled_screenshot("line")
    line = (200, 100, 200 + 4 * 8, 100 + 19)
    assert screen.getbbox() == line
    assert {color for _, color in screen.crop(line).getcolors()} == {(255, 255, 255), (0, 0, 128)}
