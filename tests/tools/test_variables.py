"""The variable store of the machine's flash, as the VM scenarios read and write it, also once a write of it was cut."""

import struct
from collections import Counter
from pathlib import Path
from uuid import UUID

import pytest

from vm import paths, variables
from vm.variables import GLOBAL, RECORD_HEADER, PowerCut, VariableStore, power_cut

VENDOR = UUID("3B0E6F8A-2D64-4E0C-9A59-8E15B3C2A7D1")
VOLUME_HEADER_LENGTH = 72
STORE_SIZE = 0x2000


def blank_store(path: Path) -> VariableStore:
    """A firmware volume that holds an empty store: erased flash after the store's header."""
    volume = bytearray(b"\xff" * (VOLUME_HEADER_LENGTH + STORE_SIZE))
    volume[:VOLUME_HEADER_LENGTH] = bytes(VOLUME_HEADER_LENGTH)
    struct.pack_into("<H", volume, 48, VOLUME_HEADER_LENGTH)
    struct.pack_into("<16sIBBHI", volume, VOLUME_HEADER_LENGTH, bytes(16), STORE_SIZE, 0x5A, 0xFE, 0, 0)
    path.write_bytes(volume)
    return VariableStore(path)


def count_writes(store: VariableStore, change) -> list[int]:
    """The size of each write to the file that `change` makes."""
    sizes = []
    real = store._write

    def counting(offset: int, data: bytes) -> None:
        sizes.append(len(data))
        real(offset, data)

    store._write = counting
    change(store)
    del store._write
    return sizes


def cut_at(store: VariableStore, write: int, written: int, change) -> None:
    with power_cut(store, write, written), pytest.raises(PowerCut):
        change(store)


def every_cut(store: VariableStore, change):
    """(write, bytes written) for each point at which a write of `change` can be cut."""
    sizes = count_writes(copy_of(store), change)
    return [(write, written) for write, size in enumerate(sizes) for written in range(size)]


def copy_of(store: VariableStore) -> VariableStore:
    copy = store.path.with_suffix(".count")
    copy.write_bytes(store.path.read_bytes())
    return VariableStore(copy)


@pytest.fixture
def store(tmp_path) -> VariableStore:
    store = blank_store(tmp_path / "variables.fd")
    store.set("Boot0001", b"the only boot option")
    store.set("Setting", b"old", VENDOR)
    store.set("Timeout", b"\5\0")  # One that the board keeps under its own vendor.
    return store


@pytest.mark.parametrize("old", [b"old", None], ids=["replaced", "new"])
def test_a_write_cut_anywhere_leaves_the_old_value_or_the_new_one(store, tmp_path, old):
    if old is None:
        store.delete("Setting", VENDOR)
    pristine = store.path.read_bytes()
    new = b"a longer new value"

    def change(target: VariableStore) -> None:
        target.set("Setting", new, VENDOR)

    cuts = every_cut(store, change)
    assert len(cuts) > RECORD_HEADER.size
    for write, written in cuts:
        store.path.write_bytes(pristine)
        cut_at(store, write, written, change)
        where = f"cut in write {write} after {written} bytes"
        assert store.get("Setting", VENDOR) in (old, new), where
        # What follows the cut is read and written alike: nothing else is lost, and a later write lands.
        store.set("Later", b"later", VENDOR)
        store.set("Setting", b"again", VENDOR)
        assert store.get("Boot0001") == b"the only boot option", where
        assert store.get("Timeout") == b"\5\0", where
        assert store.get("Later", VENDOR) == b"later", where
        assert store.get("Setting", VENDOR) == b"again", where
        added = Counter(record.name for record in store.records() if record.state == variables.ADDED)
        assert added == dict.fromkeys(["Boot0001", "Timeout", "Later", "Setting"], 1), where


def test_a_record_that_a_cut_left_unfinished_does_not_end_the_walk(store):
    """The firmware goes past a valid header by its sizes, and appends after the last such record."""
    first, *_, last = store.records()
    flash = bytearray(store.path.read_bytes())
    flash[first.start + variables.STATE_OFFSET] = variables.HEADER_VALID_ONLY
    store.path.write_bytes(flash)
    assert store.get("Boot0001") is None
    assert (store.get("Setting", VENDOR), store.get("Timeout")) == (b"old", b"\5\0")
    store.set("After", b"after", VENDOR)
    after = list(store.records())[-1]
    assert (after.name, after.start) == ("After", last.end)
    assert store.get("Timeout") == b"\5\0"


@pytest.mark.parametrize("cut", [(2, 0), (1, 10)], ids=["whole", "torn"])
def test_a_header_that_a_cut_left_unmarked_is_that_header_alone(store, cut):
    """The firmware takes a header at state 0xFF as its 60 bytes, whatever its sizes say, and writes its next record
    right after it: here, as it does, the replacement of another variable."""
    cut_at(store, *cut, lambda target: target.set("Boot0001", b"a boot option that the cut stopped"))
    header = list(store.records())[-1]
    assert (header.state, header.end) == (variables.HEADER_WRITTEN, header.start + RECORD_HEADER.size)

    (old,) = [record for record in store.records() if record.name == "Setting"]
    encoded = "Setting\0".encode("utf-16-le")
    written = b"by the firmware"
    record_end = header.end + RECORD_HEADER.size + len(encoded) + len(written)
    flash = bytearray(store.path.read_bytes())
    flash[header.end:record_end] = RECORD_HEADER.pack(
        variables.RECORD_MARK, variables.ADDED, variables.PERSISTENT, len(encoded), len(written), VENDOR.bytes_le
    ) + encoded + written
    flash[old.start + variables.STATE_OFFSET] = variables.DELETED
    store.path.write_bytes(flash)

    assert store.get("Setting", VENDOR) == written
    assert store.get("Boot0001") == b"the only boot option"
    store.set("After", b"after", VENDOR)
    after = list(store.records())[-1]
    assert (after.name, after.start) == ("After", -(-record_end // variables.ALIGNMENT) * variables.ALIGNMENT)
    assert (store.get("Setting", VENDOR), store.get("After", VENDOR)) == (written, b"after")


def test_the_stock_store_reads_as_before(tmp_path):
    store = VariableStore(tmp_path / "stock.fd")
    store.path.write_bytes(paths.STOCK_VARIABLES.read_bytes())
    names = [record.name for record in store.records()]
    store.set("BootOrder", b"\1\0")
    assert store.get("BootOrder", GLOBAL) == b"\1\0"
    assert [record.name for record in store.records()] == [*names, "BootOrder"]
