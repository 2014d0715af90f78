"""The default images, the values of StdDefaults and MfgDefaults: one NVAR record for each store of settings."""

import struct
from dataclasses import dataclass

from .model import Board, Store, StoreKind

RECORD = struct.Struct("<4sH3sB16s")  # signature, size, offset of an update, flags, GUID; then the name and the data
NO_UPDATE = b"\xff\xff\xff"
VALID, HAS_GUID, ASCII_NAME = 0x80, 0x04, 0x02


@dataclass
class DefaultImage:
    data: bytes
    value_offsets: dict[str, int]  # by the name of the store


def build_default_image(board: Board, manufacturing: bool) -> DefaultImage:
    image = DefaultImage(b"", {})
    for store in board.stores.values():
        if store.kind == StoreKind.SETTINGS:
            value = default_value(board, store, manufacturing)
            body = store.name.encode() + b"\0" + value
            flags = VALID | HAS_GUID | ASCII_NAME
            image.data += RECORD.pack(b"NVAR", RECORD.size + len(body), NO_UPDATE, flags, store.guid.bytes_le) + body
            image.value_offsets[store.name] = len(image.data) - len(value)
    return image


def default_value(board: Board, store: Store, manufacturing: bool) -> bytes:
    value = bytearray(store.initial)
    for item in board.items:
        if item.defaults and item.binding.store is store:
            default = item.defaults.manufacturing if manufacturing else item.defaults.standard
            value[item.binding.field.offset : item.binding.field.offset + len(default)] = default
    return bytes(value)
