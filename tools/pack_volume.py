"""Packs a driver, and the files that it reads by GUID, into a firmware volume (file system 2 of the PI standard).

A manifest lists one section a line: `FILE-GUID raw PATH`, or `FILE-GUID SUBTYPE-GUID PATH` for a freeform section. A
relative path starts at the manifest's folder; `#` begins a comment line. Lines with the driver's GUID add sections to
the driver's own file. A file with several raw sections has the lines `raw:0`, `raw:1` and so on, in this order.
"""

import argparse
import struct
import sys
from collections.abc import Iterator
from enum import IntEnum
from pathlib import Path
from uuid import UUID

SIZE_LIMIT = 6 << 20
BLOCK_SIZE = 4096
ERASED = b"\xff"
FILE_SYSTEM_2 = UUID("8C8CE578-8A3D-4F1C-9935-896185C32DD3")

# The driver is dispatched once these protocols exist.
DEPENDENCIES = {
    "HII font": UUID("E9CA4775-8657-47FC-97E7-7ED65A084324"),
    "HII database": UUID("EF9FC172-A1B2-4693-B327-6D32FC416042"),
    "HII string": UUID("0FD96974-23AA-4CDC-B9CB-98D17750322A"),
    "HII config routing": UUID("587E72D7-CC50-4F79-8209-CA291FC1A10F"),
    "variable reads": UUID("1E5668E2-8481-11D4-BCF1-0080C73C8881"),
    "variable writes": UUID("6441F818-6362-4E44-B570-7DBA31DD2453"),
    "timer": UUID("26BACCB3-6F42-11D4-BCE7-0080C73C8881"),
}


class FileType(IntEnum):
    FREEFORM = 0x02
    DRIVER = 0x07


class SectionType(IntEnum):
    PE32 = 0x10
    DEPENDENCIES = 0x13
    NAME = 0x15
    FREEFORM = 0x18
    RAW = 0x19


class PackError(Exception):
    pass


def joined(pieces: list[bytes], alignment: int, filler: bytes) -> bytes:
    whole = bytearray()
    for piece in pieces:
        whole += filler * (-len(whole) % alignment) + piece
    return bytes(whole)


def size_field(size: int) -> bytes:
    if size > SIZE_LIMIT:
        raise PackError(f"a file of {size} bytes is above the volume's limit of {SIZE_LIMIT}")
    return size.to_bytes(3, "little")


def section(kind: SectionType, data: bytes) -> bytes:
    return size_field(4 + len(data)) + bytes([kind]) + data


def dependency_expression() -> bytes:
    push, both, end = b"\x02", b"\x03", b"\x08"
    return b"".join(push + guid.bytes_le for guid in DEPENDENCIES.values()) + both * (len(DEPENDENCIES) - 1) + end


def firmware_file(guid: UUID, kind: FileType, sections: list[bytes]) -> bytes:
    has_data_checksum = 0x40
    valid = 0xF8  # Under construction, header valid, data valid: inverted, since erased bits are ones.
    data = joined(sections, 4, b"\0")
    fields = bytes([kind, has_data_checksum]) + size_field(24 + len(data))
    checksums = bytes([-sum(guid.bytes_le + fields) & 0xFF, -sum(data) & 0xFF])
    return guid.bytes_le + checksums + fields + bytes([valid]) + data


def volume(files: list[bytes]) -> bytes:
    header = struct.Struct("<16x16sQ4sIHHHxBII8x")
    attributes = 0x0003_0C06  # Readable, memory-mapped, erases to ones, aligned to 8 bytes.
    revision = 2
    body = joined(files, 8, ERASED)
    body += ERASED * (-(header.size + len(body)) % BLOCK_SIZE)
    size = header.size + len(body)
    if size > SIZE_LIMIT:
        raise PackError(f"the volume takes {size} bytes, above the limit of {SIZE_LIMIT}")

    def header_with(checksum: int) -> bytes:
        return header.pack(FILE_SYSTEM_2.bytes_le, size, b"_FVH", attributes, header.size, checksum, 0, revision,
                           size // BLOCK_SIZE, BLOCK_SIZE)

    return header_with(-sum(memoryview(header_with(0)).cast("H")) & 0xFFFF) + body


# The file, the subtype of a freeform section or the number of a raw one, and the data.
Entry = tuple[UUID, UUID | int, Path]


def read_manifest(manifest: Path) -> Iterator[Entry]:
    for number, line in enumerate(manifest.read_text().splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        try:
            guid, kind, path = line.split(maxsplit=2)
            yield UUID(guid), int(kind[len("raw:"):] or 0) if kind.startswith("raw") else UUID(kind), manifest.parent / path
        except ValueError as error:
            raise PackError(f"{manifest}:{number}: {error}") from error


def pack(driver_guid: UUID, driver: Path, entries: list[Entry]) -> bytes:
    files = {driver_guid: [
        section(SectionType.DEPENDENCIES, dependency_expression()),
        section(SectionType.PE32, driver.read_bytes()),
        section(SectionType.NAME, "Tavrel\0".encode("utf-16-le")),
    ]}
    sources: dict[tuple[UUID, UUID | int], Path] = {}
    for guid, kind, path in entries:
        if (guid, kind) in sources:
            raise PackError(f"{path} and {sources[guid, kind]} have the same GUID, {guid}")
        raw = isinstance(kind, int)
        if raw and kind > 0 and (guid, kind - 1) not in sources:
            raise PackError(f"{path} comes before raw section {kind - 1} of {guid}")
        sources[guid, kind] = path
        data = path.read_bytes()
        files.setdefault(guid, []).append(
            section(SectionType.RAW, data) if raw else section(SectionType.FREEFORM, kind.bytes_le + data))
    return volume([firmware_file(guid, FileType.DRIVER if guid == driver_guid else FileType.FREEFORM, sections)
                   for guid, sections in files.items()])


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--driver", type=Path, required=True, help="the PE32+ image")
    parser.add_argument("--guid", type=UUID, required=True, help="the name of the driver's file")
    parser.add_argument("--output", type=Path, required=True)
    parser.add_argument("--depfile", type=Path, help="where to list the files read, for the build system")
    parser.add_argument("manifests", type=Path, nargs="*")
    options = parser.parse_args()
    try:
        entries = [entry for manifest in options.manifests for entry in read_manifest(manifest)]
        options.output.write_bytes(pack(options.guid, options.driver, entries))
    except (PackError, OSError) as error:
        sys.exit(f"{options.output.name}: {error}")
    if options.depfile:
        paths = [options.output, options.driver, *(path for _, _, path in entries)]
        names = [str(path).replace(" ", "\\ ") for path in paths]
        options.depfile.write_text(f"{names[0]}: {' '.join(names[1:])}\n")


if __name__ == "__main__":
    main()
