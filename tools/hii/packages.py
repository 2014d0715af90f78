"""Packages and package lists."""

import struct
from collections.abc import Iterable
from enum import IntEnum
from uuid import UUID

PACKAGE_HEADER_SIZE = 4
LIST_HEADER = struct.Struct("<16sI")


class PackageType(IntEnum):
    FORMS = 0x02
    STRINGS = 0x04
    END = 0xDF


def package(kind: PackageType, body: bytes = b"") -> bytes:
    return (PACKAGE_HEADER_SIZE + len(body)).to_bytes(3, "little") + bytes([kind]) + body


def package_list(guid: UUID, packages: Iterable[bytes]) -> bytes:
    body = b"".join(packages) + package(PackageType.END)
    return LIST_HEADER.pack(guid.bytes_le, LIST_HEADER.size + len(body)) + body
