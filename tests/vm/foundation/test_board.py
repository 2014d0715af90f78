"""What the reference board adds to QEMU's firmware."""

# The scan code, character, shift state and set-1 scan code of each key's record.
KEYS = {
    "a": "0 61 80000000 0",
    "A": "0 41 80000000 0",
    "+": "0 2b 80000000 0",
    "shift-tab": "0 9 80000002 0",
    "ctrl-delete": "8 0 80000008 53",
    "f11": "15 0 80000000 0",
    "ctrl-p": "0 70 80000008 0",
    "ctrl_r-p": "0 70 80000004 0",
}


def test_consoles(power_on):
    machine = power_on(probe="consoles", screen="1920x1200")
    machine.log.wait("cells 128x40\ngraphics 1920x1200\ntext 1024x768\nreading keys")
    for key, record in KEYS.items():
        machine.press(key)
        assert machine.log.wait("^key (.*)\n")[1] == record, key
    machine.press("esc")
    machine.log.wait("probe ended: EFI_SUCCESS")
    assert machine.log.text.count("notified") == 2
    assert "failed" not in machine.log.text


def test_the_stock_boot_manager_leaves_no_trace(state, power_on):
    settings = {"PlatformLang": b"ko-KR\0", "Timeout": b"\5\0"}
    for name, value in settings.items():
        state.variables.set(name, value)
    power_on(probe="consoles").log.wait("reading keys")
    assert {name: state.variables.get(name) for name in settings} == settings
    assert [state.variables.get(name) for name in ("Boot0000", "Key0000", "Key0001", "BootOrder")] == [None] * 4
