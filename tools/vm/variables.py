"""The non-volatile UEFI variables in a machine's flash file."""

import struct
from collections.abc import Iterator
from pathlib import Path
from typing import NamedTuple
from uuid import UUID

GLOBAL = UUID("8BE4DF61-93CA-11D2-AA0D-00E098032B8C")
PERSISTENT = 0x7  # Non-volatile, with boot-service and runtime access.

# QEMU's firmware resets these two at each start, so the board keeps them elsewhere (refboard/qemu/stock_firmware.cpp).
SHELTERED = {"PlatformLang", "Timeout"}
SHELTER = UUID("C41B7F58-62AE-4D93-B0E5-19F3A87D2C64")

VOLUME_HEADER_SIZE = struct.Struct("<48xH")
STORE_HEADER = struct.Struct("<16xI8x")
RECORD_HEADER = struct.Struct("<HBxI28xII16s")
RECORD_MARK = 0x55AA
STATE_OFFSET = 2
ADDED, BEING_REPLACED, DELETED = 0x3F, 0x3E, 0x3C


class Record(NamedTuple):
    name: str
    vendor: UUID
    attributes: int
    value: bytes
    state: int
    start: int
    end: int


class VariableStore:
    """May be read at any time, but written only while the machine is off."""

    def __init__(self, path: Path):
        self.path = path

    def get(self, name: str, vendor: UUID = GLOBAL) -> bytes | None:
        live = self._live_records(name, vendor)
        return live[-1].value if live else None

    def set(self, name: str, value: bytes, vendor: UUID = GLOBAL, attributes: int = PERSISTENT) -> None:
        """Nothing checks the value, so it may be one that the firmware would refuse."""
        self.delete(name, vendor)
        encoded = f"{name}\0".encode("utf-16-le")
        header = RECORD_HEADER.pack(RECORD_MARK, ADDED, attributes, len(encoded), len(value),
                                    _home(name, vendor).bytes_le)
        record = header + encoded + value
        start, end = _bounds(self.path.read_bytes())
        free = max((known.end for known in self.records()), default=start)
        if free + len(record) > end:
            raise ValueError(f"no room for {name} in {self.path}")
        self._write(free, record)

    def delete(self, name: str, vendor: UUID = GLOBAL) -> None:
        for record in self._live_records(name, vendor):
            self._write(record.start + STATE_OFFSET, bytes([DELETED]))

    def records(self) -> Iterator[Record]:
        """Every write that the flash still shows, oldest first, also those since replaced or deleted."""
        flash = self.path.read_bytes()
        start, end = _bounds(flash)
        while start + RECORD_HEADER.size <= end:
            mark, state, attributes, name_size, size, vendor = RECORD_HEADER.unpack_from(flash, start)
            name_start = start + RECORD_HEADER.size
            value_start = name_start + name_size
            if mark != RECORD_MARK or value_start + size > end:
                return
            name = flash[name_start:value_start].decode("utf-16-le", "replace").rstrip("\0")
            following = (value_start + size + 3) & ~3
            yield Record(name, UUID(bytes_le=vendor), attributes, flash[value_start:value_start + size], state, start,
                         following)
            start = following

    def _live_records(self, name: str, vendor: UUID) -> list[Record]:
        return [record for record in self.records()
                if (record.name, record.vendor) == (name, _home(name, vendor))
                and record.state in (ADDED, BEING_REPLACED)]

    def _write(self, offset: int, data: bytes) -> None:
        with self.path.open("r+b") as flash:
            flash.seek(offset)
            flash.write(data)


def _home(name: str, vendor: UUID) -> UUID:
    return SHELTER if vendor == GLOBAL and name in SHELTERED else vendor


def _bounds(flash: bytes) -> tuple[int, int]:
    (store,) = VOLUME_HEADER_SIZE.unpack_from(flash)
    (size,) = STORE_HEADER.unpack_from(flash, store)
    return store + STORE_HEADER.size, store + size
