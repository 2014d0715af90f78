"""Writes the reference board's PCI slot table (src/protocols/pci_slots.h) to the file that it is given."""

import sys
from pathlib import Path

SIGNATURE = b"$PCIDATA"
ENTRY_SIZE = 345
SLOT_OFFSET = 40
SLOTS = range(32, 51)  # refboard/hardware/slots.cpp counts on the first.


def slot_table() -> bytes:
    entries = b"".join((bytes(SLOT_OFFSET) + bytes([slot])).ljust(ENTRY_SIZE, b"\0") for slot in SLOTS)
    return SIGNATURE + entries[len(SIGNATURE):]


if __name__ == "__main__":
    Path(sys.argv[1]).write_bytes(slot_table())
