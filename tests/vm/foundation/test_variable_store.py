"""The stock firmware reads a variable store whose write was cut as the scenarios' own reader does."""

import re
from contextlib import suppress

from vm import paths
from vm.boot_options import file_node, load_option, order
from vm.variables import PowerCut, VariableStore, power_cut

LOADER = "EFI/test/loader.efi"
SETUP_STARTS = "status: progress 0x03050007"


def cut_set(store: VariableStore, name: str, value: bytes, write: int, written: int) -> None:
    with power_cut(store, write, written), suppress(PowerCut):
        store.set(name, value)


def test_the_firmware_takes_the_value_that_the_reader_takes(state, power_on):
    path = state.add_disk("loader", {LOADER: (paths.FIRMWARE / "loader.efi").read_bytes()}).hard_drive_node()
    for number in (1, 2):
        state.variables.set(f"Boot{number:04X}", load_option("Loader", path + file_node(LOADER), str(number)))
    state.variables.set("BootOrder", order(1, 2))
    state.variables.set("Timeout", bytes(2))

    # Cut in the middle of the new value's name and data, and then once it was added but before the old was deleted.
    for cut, expected in (((3, 9), order(1, 2)), ((5, 0), order(2, 1))):
        cut_set(state.variables, "BootOrder", order(2, 1), *cut)
        assert state.variables.get("BootOrder") == expected
        machine = power_on()
        machine.log.wait(SETUP_STARTS)
        first = 1 if expected == order(1, 2) else 2
        assert re.findall(r"loader: (.*\))", machine.log.text)[0] == f"Boot000{first} ({first})"
        machine.stop()
        assert state.variables.get("BootOrder") == expected
        state.variables.set("BootOrder", order(1, 2))
