"""The stock firmware reads a variable store whose write was cut as the scenarios' own reader does."""

import re
from contextlib import suppress

import pytest

from vm import paths
from vm.boot_options import file_node, load_option, order
from vm.variables import HEADER_WRITTEN, RECORD_HEADER, PowerCut, VariableStore, power_cut

LOADER = "EFI/test/loader.efi"
SETUP_STARTS = "status: progress 0x03050007"


def cut_set(store: VariableStore, name: str, value: bytes, write: int, written: int) -> None:
    with power_cut(store, write, written), suppress(PowerCut):
        store.set(name, value)


def add_two_loaders(state) -> None:
    path = state.add_disk("loader", {LOADER: (paths.FIRMWARE / "loader.efi").read_bytes()}).hard_drive_node()
    for number in (1, 2):
        state.variables.set(f"Boot{number:04X}", load_option("Loader", path + file_node(LOADER), str(number)))
    state.variables.set("BootOrder", order(1, 2))
    state.variables.set("Timeout", bytes(2))


def first_loader(machine) -> int:
    machine.log.wait(SETUP_STARTS)
    return int(re.findall(r"loader: Boot(\d{4})", machine.log.text)[0])


def test_the_firmware_takes_the_value_that_the_reader_takes(state, power_on):
    add_two_loaders(state)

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


@pytest.mark.parametrize("cut", [(2, 0), (1, 10)], ids=["whole", "torn"])
def test_the_reader_walks_past_a_header_that_a_cut_left_unmarked(state, power_on, cut):
    """The firmware takes such a header as its 60 bytes and writes what it stores next right after it, as it does at
    every start. The reader then finds those records, and its next record lands where the firmware looks."""
    add_two_loaders(state)
    cut_set(state.variables, "BootOrder", order(2, 1), *cut)
    header = list(state.variables.records())[-1]
    assert (header.state, header.end) == (HEADER_WRITTEN, header.start + RECORD_HEADER.size)

    machine = power_on()
    assert first_loader(machine) == 1
    machine.stop()
    assert [record.start for record in state.variables.records()].count(header.end) == 1, "nothing written after it"
    assert state.variables.get("BootOrder") == order(1, 2)
    flash = state.variables.path.read_bytes()
    free, end = state.variables._free_space()
    assert flash[free:end] == b"\xff" * (end - free), "the free space holds records"

    state.variables.set("BootOrder", order(2, 1))
    assert first_loader(power_on()) == 2
