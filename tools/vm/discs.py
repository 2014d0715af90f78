"""CD images. The firmware reads no ISO 9660 files, only a FAT volume that the disc's boot catalog points to."""

import struct
import tempfile
from pathlib import Path

from vm.disks import MEBIBYTE, Disk

SECTOR = 2048
FIRST_DESCRIPTOR, CATALOG, VOLUME = 16, 19, 20
UEFI_PLATFORM, BOOTABLE = 0xEF, 0x88


def disc_image(files: dict[str, bytes]) -> bytes:
    with tempfile.TemporaryDirectory() as folder:
        disk = Disk.create(Path(folder) / "disc.img", files, mebibytes=8, label="SUPPORT")
        volume = disk.path.read_bytes()[MEBIBYTE:-MEBIBYTE]
    sectors = VOLUME + len(volume) // SECTOR
    descriptors = [struct.pack("<7s73xI", b"\1CD001\1", sectors) + struct.pack(">I", sectors),
                   struct.pack("<7s64sI", b"\0CD001\1", b"EL TORITO SPECIFICATION", CATALOG),
                   b"\xffCD001\1"]
    header = b"".join(part.ljust(SECTOR, b"\0") for part in [*descriptors, _catalog(len(volume))])
    return bytes(FIRST_DESCRIPTOR * SECTOR) + header + volume


def _catalog(volume_size: int) -> bytes:
    def validation(checksum: int) -> bytes:
        return struct.pack("<BB26xH2s", 1, UEFI_PLATFORM, checksum, b"\x55\xaa")

    checksum = -sum(struct.unpack("<16H", validation(0))) & 0xFFFF
    return validation(checksum) + struct.pack("<B5xHI", BOOTABLE, volume_size // 512, VOLUME)
