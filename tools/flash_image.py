"""Makes an update image for the reference board. Name it KT40VRZ... or M5027... and put it on a disk of the board."""

import argparse
import struct
import zlib
from pathlib import Path
from uuid import UUID

import pack_volume
from pack_volume import FileType, SectionType
from vm import paths
from vm.state import FLASH_SIZE

DRIVER_VOLUME_OFFSET = 0x290000
DRIVER_FILE = UUID("4E304BC0-3B03-4A97-BB55-91375189A31D")
IDENTITY_OFFSET = 0xFFF000
CAPSULE = UUID("4A3CA68B-7723-48FB-803D-578CC1FEC44D")
CAPSULE_HEADER_SIZE = 0x1000
PREFIX_BEFORE_TRAILER = b"Tavrel reference board update".ljust(0x400, b"\0")


def version_bytes(version: str) -> bytes:
    return bytes(int(number) for number in version.split("."))


def bare(version: str, minimum: str = "1.00", board: str = "Reference Board", forged: bool = False) -> bytes:
    image = bytearray(f"Firmware {version}".encode().ljust(16, b"\xff") * (FLASH_SIZE // 16))
    driver = pack_volume.section(SectionType.PE32, (paths.FIRMWARE / "flash_driver.efi").read_bytes())
    volume = pack_volume.volume([pack_volume.firmware_file(DRIVER_FILE, FileType.DRIVER, [driver])])
    image[DRIVER_VOLUME_OFFSET:DRIVER_VOLUME_OFFSET + len(volume)] = volume
    struct.pack_into("<8s2x32sc2sc9x2s7x", image, IDENTITY_OFFSET, b"$FWIDEN$", board.encode(), b"P",
                     version_bytes(version), b" ", version_bytes(minimum))
    # What the board's flash service takes for a signature.
    image[-4:] = struct.pack("<I", zlib.crc32(image[:-4]) ^ forged)
    return bytes(image)


def in_capsule(image: bytes) -> bytes:
    return struct.pack("<16s12xH", CAPSULE.bytes_le, CAPSULE_HEADER_SIZE).ljust(CAPSULE_HEADER_SIZE, b"\0") + image


def with_trailer(image: bytes) -> bytes:
    trailer = struct.pack("<8sxcI17x", b"#NrvFL12", b" ", len(PREFIX_BEFORE_TRAILER))
    return PREFIX_BEFORE_TRAILER + image + trailer + bytes([sum(trailer) & 0xFF])


WRAPPINGS = {"bare": bytes, "capsule": in_capsule, "trailer": with_trailer}


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path)
    parser.add_argument("--version", default="1.30")
    parser.add_argument("--minimum", default="1.00", help="the oldest firmware that may be updated with it")
    parser.add_argument("--board", default="Reference Board")
    parser.add_argument("--wrapping", choices=WRAPPINGS, default="bare")
    parser.add_argument("--forged", action="store_true", help="so that the flash service refuses it")
    options = parser.parse_args()
    image = bare(options.version, options.minimum, options.board, options.forged)
    options.output.write_bytes(WRAPPINGS[options.wrapping](image))


if __name__ == "__main__":
    main()
