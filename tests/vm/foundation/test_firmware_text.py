"""The firmware's own font, string store and device names."""

import re

from vm.machine import ANY_SIZE


def test_text_is_measured_stored_and_drawn(power_on):
    machine = power_on(probe="firmware_text")
    assert machine.log.wait("probe ended: (.*)\n")[1] == "EFI_SUCCESS"
    log = machine.log.text
    assert "width: 57\n" in log
    assert re.findall("^string: (.*)", log, re.M) == ["added"] * 8
    assert re.search(r"^device PCI\(1F\|2\)\\ is \S", log, re.M)

    line = (200, 100, 200 + 4 * 8, 100 + 19)

    def drawn(screen) -> bool:
        colors = screen.crop(line).getcolors() or []
        return screen.getbbox() == line and {color for _, color in colors} == {(255, 255, 255), (0, 0, 128)}

    machine.wait_for_screen(drawn, "the line in white on blue, alone", ANY_SIZE, name="line")
