"""The non-volatile UEFI variables in a machine's flash file."""

import struct
from collections.abc import Iterator
from contextlib import contextmanager
from pathlib import Path
from typing import NamedTuple
from uuid import UUID

GLOBAL = UUID("8BE4DF61-93CA-11D2-AA0D-00E098032B8C")
PERSISTENT = 0x7  # Non-volatile, with boot-service and runtime access.

# QEMU's firmware resets these two at each start, so the board keeps them elsewhere (refboard/stock_menu.h).
SHELTERED = {"PlatformLang", "Timeout"}
SHELTER = UUID("C41B7F58-62AE-4D93-B0E5-19F3A87D2C64")

VOLUME_HEADER_SIZE = struct.Struct("<48xH")
STORE_HEADER = struct.Struct("<16xI8x")
# Start mark, state, attributes, monotonic count, time stamp and key index, name size, data size, vendor.
RECORD_HEADER = struct.Struct("<HBxI28xII16s")
RECORD_MARK = 0x55AA
STATE_OFFSET = 2
ALIGNMENT = 4

# A record's state moves on only by clearing bits, as flash does: header written (0xFF), header valid, added; an added
# one that is being replaced is in transition until it is deleted.
HEADER_WRITTEN, HEADER_VALID_ONLY, ADDED, IN_DELETED_TRANSITION, DELETED = 0xFF, 0x7F, 0x3F, 0xFE, 0xFD
REPLACED = ADDED & IN_DELETED_TRANSITION


class Record(NamedTuple):
    name: str
    vendor: UUID
    attributes: int
    value: bytes
    state: int
    start: int
    end: int


class VariableStore:
    """May be read at any time, but written only while the machine is off.

    A write goes in the firmware's own steps, so that one cut at any point leaves a store that the firmware and this
    class read alike, with the variable's old value or its new one.
    """

    def __init__(self, path: Path):
        self.path = path

    def get(self, name: str, vendor: UUID = GLOBAL) -> bytes | None:
        live = self._live_records(name, vendor)
        return live[-1].value if live else None

    def set(self, name: str, value: bytes, vendor: UUID = GLOBAL, attributes: int = PERSISTENT) -> None:
        """Nothing checks the value, so it may be one that the firmware would refuse."""
        home = _home(name, vendor)
        encoded = f"{name}\0".encode("utf-16-le")
        header = RECORD_HEADER.pack(RECORD_MARK, 0xFF, attributes, len(encoded), len(value), home.bytes_le)
        free, end = self._free_space()
        if free + len(header) + len(encoded) + len(value) > end:
            raise ValueError(f"no room for {name} in {self.path}")
        old = self._current_records(name, home)
        for record in old:
            self._clear_state(record.start, IN_DELETED_TRANSITION)
        self._write(free, header)
        self._clear_state(free, HEADER_VALID_ONLY)
        self._write(free + len(header), encoded + value)
        self._clear_state(free, ADDED)
        for record in old:
            self._clear_state(record.start, DELETED)

    def delete(self, name: str, vendor: UUID = GLOBAL) -> None:
        for record in self._current_records(name, _home(name, vendor)):
            self._clear_state(record.start, DELETED)

    def records(self) -> Iterator[Record]:
        """Every write that the flash still shows, oldest first, also those unfinished, replaced or deleted."""
        flash = self.path.read_bytes()
        for record, _ in self._walk(flash):
            if record:
                yield record

    def _walk(self, flash: bytes) -> Iterator[tuple[Record | None, int]]:
        """Each record with the offset after it, as the firmware walks them. The records go on while a header begins
        with the mark. One whose header a cut left before it was marked valid, whole or torn, is that header alone,
        whatever its sizes say, and the firmware writes its next record right after it. A valid one whose sizes run
        past the end is damaged, and ends them, as None."""
        start, end = _bounds(flash)
        while start + RECORD_HEADER.size <= end:
            mark, state, attributes, name_size, size, vendor = RECORD_HEADER.unpack_from(flash, start)
            if mark != RECORD_MARK:
                return
            name_start = start + RECORD_HEADER.size
            if state == HEADER_WRITTEN:
                yield Record("", UUID(bytes_le=vendor), attributes, b"", state, start, name_start), name_start
                start = name_start
                continue
            value_start = name_start + name_size
            if value_start + size > end:
                yield None, start
                return
            name = flash[name_start:value_start].decode("utf-16-le", "replace").rstrip("\0")
            following = -(-(value_start + size) // ALIGNMENT) * ALIGNMENT
            yield Record(name, UUID(bytes_le=vendor), attributes, flash[value_start:value_start + size], state, start,
                         following), following
            start = following

    def _free_space(self) -> tuple[int, int]:
        """Where the next record goes: after the last record, or over one whose sizes run past the end."""
        flash = self.path.read_bytes()
        free, end = _bounds(flash)
        for _, following in self._walk(flash):
            free = following
        return free, end

    def _live_records(self, name: str, vendor: UUID) -> list[Record]:
        """An added record is the variable; one in transition is, until its replacement has been added."""
        mine = [record for record in self.records() if (record.name, record.vendor) == (name, _home(name, vendor))]
        added = [record for record in mine if record.state == ADDED]
        return added or [record for record in mine if record.state == REPLACED]

    def _current_records(self, name: str, home: UUID) -> list[Record]:
        """Those that are or may become the variable, which a new value replaces."""
        return [record for record in self.records()
                if (record.name, record.vendor) == (name, home) and record.state in (ADDED, REPLACED)]

    def _clear_state(self, start: int, bits: int) -> None:
        with self.path.open("rb") as flash:
            flash.seek(start + STATE_OFFSET)
            state = flash.read(1)[0]
        self._write(start + STATE_OFFSET, bytes([state & bits]))

    def _write(self, offset: int, data: bytes) -> None:
        with self.path.open("r+b") as flash:
            flash.seek(offset)
            flash.write(data)


class PowerCut(Exception):
    """A write that stopped part of the way, as when the power fails."""


@contextmanager
def power_cut(store: VariableStore, write: int, written: int) -> Iterator[None]:
    """Within it, the store's write number `write` puts down only `written` bytes and raises PowerCut."""
    real, count = store._write, 0

    def cutting(offset: int, data: bytes) -> None:
        nonlocal count
        if count == write:
            real(offset, data[:written])
            raise PowerCut
        count += 1
        real(offset, data)

    store._write = cutting
    try:
        yield
    finally:
        del store._write


def _home(name: str, vendor: UUID) -> UUID:
    return SHELTER if vendor == GLOBAL and name in SHELTERED else vendor


def _bounds(flash: bytes) -> tuple[int, int]:
    (store,) = VOLUME_HEADER_SIZE.unpack_from(flash)
    (size,) = STORE_HEADER.unpack_from(flash, store)
    return store + STORE_HEADER.size, store + size
