"""Disk images with a GUID partition table and one FAT partition."""

import struct
import subprocess
import zlib
from pathlib import Path
from uuid import UUID, uuid5

SECTOR = 512
MEBIBYTE = 1 << 20
PARTITION_START = MEBIBYTE // SECTOR
TABLE_ENTRIES, ENTRY_SIZE = 128, 128
TABLE_SECTORS = TABLE_ENTRIES * ENTRY_SIZE // SECTOR
PARTITION_ENTRY = 2 * SECTOR  # Where the first entry of the partition table begins, which is the disk's one partition.
UNIQUE_GUID = 16  # Where the partition's own GUID stands in its entry, after its type's.
SYSTEM_PARTITION = UUID("C12A7328-F81F-11D2-BA4B-00A0C93EC93B")


class Disk:
    """Paths on it are written with forward slashes."""

    def __init__(self, path: Path):
        self.path = path

    @classmethod
    def create(cls, path: Path, files: dict[str, bytes] | None = None, mebibytes: int = 48,
               label: str = "DISK") -> "Disk":
        """The GUIDs follow from the file's name: the same in every run, and different for each disk of a machine."""
        sectors = mebibytes * MEBIBYTE // SECTOR
        partition_sectors = sectors - 2 * PARTITION_START
        path.parent.mkdir(parents=True, exist_ok=True)
        with path.open("wb") as image:
            for sector, data in _partition_tables(uuid5(SYSTEM_PARTITION, path.name), sectors, partition_sectors):
                image.seek(sector * SECTOR)
                image.write(data.ljust(SECTOR, b"\0"))
        disk = cls(path)
        disk._mtools("mformat", "-T", str(partition_sectors), "-h", "64", "-s", "32", "-v", label, "::")
        for name, data in (files or {}).items():
            disk.write(name, data)
        return disk

    def write(self, name: str, data: bytes) -> None:
        known = {entry.lower() for entry in self._entries()}
        for folder in reversed(Path(name).parents[:-1]):
            if f"{folder}/".lower() not in known:
                self._mtools("mmd", f"::{folder}")
        self._mtools("mcopy", "-o", "-", f"::{name}", data=data)

    def read(self, name: str) -> bytes:
        return self._mtools("mcopy", f"::{name}", "-")

    def delete(self, name: str) -> None:
        self._mtools("mdel", f"::{name}")

    def files(self, hidden: bool = False) -> list[str]:
        """With `hidden`, also those that FAT hides."""
        return [entry for entry in self._entries(hidden) if not entry.endswith("/")]

    def faults(self) -> str:
        """What fsck.vfat finds wrong on the volume, which it leaves as it is; nothing when all is well."""
        with self.path.open("rb") as image:
            image.seek(PARTITION_START * SECTOR)
            volume = image.read(self.path.stat().st_size - 2 * PARTITION_START * SECTOR)
        copy = self.path.with_suffix(".volume")
        copy.write_bytes(volume)
        try:
            done = subprocess.run(["fsck.vfat", "-n", str(copy)], capture_output=True, text=True)
        finally:
            copy.unlink()
        return "" if done.returncode == 0 else done.stdout + done.stderr

    def hard_drive_node(self) -> bytes:
        """The device path node that a short-form boot option for the partition begins with."""
        guid, first, last = self._partition()
        return struct.pack("<BBHIQQ16sBB", 4, 1, 42, 1, first, last - first + 1, guid, 2, 2)

    def partition_guid(self) -> UUID:
        """What tells the disk from any other, whatever a machine or an operating system calls it."""
        return UUID(bytes_le=self._partition()[0])

    def _partition(self) -> tuple[bytes, int, int]:
        """Its unique GUID as stored, and its first and last sectors."""
        with self.path.open("rb") as image:
            image.seek(PARTITION_ENTRY)
            return struct.unpack("<16x16sQQ", image.read(48))

    def _entries(self, hidden: bool = False) -> list[str]:
        # An empty volume counts as an error.
        listing = self._mtools("mdir", "-/", *["-a"] * hidden, "-b", "::", check=False)
        return [line.removeprefix("::/") for line in listing.decode().splitlines()]

    def _mtools(self, tool: str, *arguments: str, data: bytes = b"", check: bool = True) -> bytes:
        command = [tool, "-i", f"{self.path}@@{PARTITION_START * SECTOR}", *arguments]
        done = subprocess.run(command, input=data, capture_output=True)
        if check and done.returncode != 0:
            raise OSError(f"{' '.join(command)}: {done.stderr.decode().strip()}")
        return done.stdout


def _partition_tables(disk: UUID, sectors: int, partition_sectors: int) -> list[tuple[int, bytes]]:
    last = sectors - 1
    protective = struct.pack("<446x4sB3sII48x2s", b"\0\0\2\0", 0xEE, b"\xff" * 3, 1, last, b"\x55\xaa")
    entry = struct.pack("<16s16sQQ8x72s", SYSTEM_PARTITION.bytes_le, uuid5(disk, "1").bytes_le, PARTITION_START,
                        PARTITION_START + partition_sectors - 1, "EFI system partition".encode("utf-16-le"))
    table = entry.ljust(TABLE_SECTORS * SECTOR, b"\0")

    def header(own: int, other: int, table_start: int) -> bytes:
        layout = struct.Struct("<8sIII4xQQQQ16sQIII")

        def with_crc(crc: int) -> bytes:
            return layout.pack(b"EFI PART", 0x10000, layout.size, crc, own, other, 2 + TABLE_SECTORS,
                               last - 1 - TABLE_SECTORS, disk.bytes_le, table_start, TABLE_ENTRIES, ENTRY_SIZE,
                               zlib.crc32(table))

        return with_crc(zlib.crc32(with_crc(0)))

    backup = last - TABLE_SECTORS
    return [(0, protective), (1, header(1, last, 2)), (2, table), (backup, table), (last, header(last, 1, backup))]
