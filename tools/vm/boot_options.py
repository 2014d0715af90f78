"""The values of Boot####, Key#### and BootOrder, as an operating system would write them."""

import struct
import zlib

END_NODE = b"\x7f\xff\x04\0"
ACTIVE = 0x1


def _wide(text: str) -> bytes:
    return f"{text}\0".encode("utf-16-le")


def file_node(name: str) -> bytes:
    """The name is written with forward slashes, as for a Disk."""
    text = _wide(f"/{name}".replace("/", "\\"))
    return struct.pack("<BBH", 4, 4, 4 + len(text)) + text


def load_option(description: str, nodes: bytes, arguments: str = "", attributes: int = ACTIVE) -> bytes:
    path = nodes + END_NODE
    return struct.pack("<IH", attributes, len(path)) + _wide(description) + path + _wide(arguments)


def key_option(number: int, option: bytes, character: str, control: bool = False) -> bytes:
    one_key = 1 << 30
    return struct.pack("<IIHHH", one_key | control << 9, zlib.crc32(option), number, 0, ord(character))


def order(*numbers: int) -> bytes:
    return struct.pack(f"<{len(numbers)}H", *numbers)


def option_path(option: bytes) -> bytes:
    """The device path of a Boot#### value: after the attributes, the path's size and the description."""
    path_size = struct.unpack_from("<H", option, 4)[0]
    end = 6
    while option[end:end + 2] != b"\0\0":
        end += 2
    return option[end + 2:end + 2 + path_size]
