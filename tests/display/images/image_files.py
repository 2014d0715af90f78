"""Writers of small image files, for the variants and the damage that Pillow cannot write."""

import io
import struct
import zlib

import numpy as np
from PIL import Image

# The colour types and depths that are accepted.
PNG_FORMS = [(0, 1), (0, 8), (2, 8), (2, 16), (3, 4), (3, 8), (4, 8), (6, 8)]
PNG_CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]


def noise(*shape: int, bits: int = 8) -> np.ndarray:
    return np.random.default_rng(shape).integers(0, 1 << bits, shape)


def random_bytes(count: int) -> bytes:
    return noise(count).astype(np.uint8).tobytes()


def photo(width: int, height: int) -> Image.Image:
    """Soft patches of colour with some grain, and a flat lower right corner."""
    patches = Image.fromarray(noise(height // 9 + 2, width // 9 + 2, 3).astype(np.uint8))
    pixels = np.asarray(patches.resize((width, height), Image.BICUBIC)) + noise(height, width, 3, bits=4)
    pixels[height // 2:, width // 2:] = (255, 0, 40)
    return Image.fromarray(pixels.clip(0, 255).astype(np.uint8))


def saved(image: Image.Image, file_format: str, **options) -> bytes:
    out = io.BytesIO()
    image.save(out, file_format, **options)
    return out.getvalue()


def patched(file: bytes, offset: int, layout: str, *values: int) -> bytes:
    data = bytearray(file)
    struct.pack_into(layout, data, offset, *values)
    return bytes(data)


def pack_row(samples: np.ndarray, bits: int) -> bytes:
    return np.packbits((samples.reshape(-1, 1) >> np.arange(bits - 1, -1, -1)) & 1).tobytes()


def png_chunk(kind: bytes, data: bytes) -> bytes:
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_rows(color: int, depth: int, width: int, height: int, interlaced: bool = False) -> bytes:
    """Any bytes are valid filtered data, so these are random; the filter types take turns."""
    rows = []
    for left, top, step_x, step_y in ADAM7 if interlaced else [(0, 0, 1, 1)]:
        size = (len(range(left, width, step_x)) * PNG_CHANNELS[color] * depth + 7) // 8
        for y in range(top, height, step_y) if size else []:
            rows.append(bytes([(len(rows) + width) % 5]) + random_bytes(size + y)[:size])
    return b"".join(rows)


def png(color: int, depth: int, width: int = 9, height: int = 11, *, interlaced: bool = False, chunks: bytes = b"",
        rows: bytes | None = None, stream: bytes | None = None) -> bytes:
    stream = stream or zlib.compress(rows or png_rows(color, depth, width, height, interlaced))
    header = png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, color, 0, 0, interlaced))
    palette = png_chunk(b"PLTE", random_bytes(3 << depth)) if color == 3 else b""
    data = b"".join(png_chunk(b"IDAT", part) for part in (stream[:1], b"", stream[1:]))
    return b"\x89PNG\r\n\x1a\n" + header + palette + chunks + data + png_chunk(b"IEND", b"")


def bmp(bits: int, width: int = 10, height: int = 5, *, info_size: int = 40, compression: int = 0) -> bytes:
    palette = random_bytes(4 << bits) if bits <= 8 else b""
    pixels = random_bytes((width * bits + 31) // 32 * 4 * abs(height))
    offset = 14 + info_size + len(palette)
    info = struct.pack("<IiiHHI", info_size, width, height, 1, bits, compression).ljust(info_size, b"\0")
    return b"BM" + struct.pack("<III", offset + len(pixels), 0, offset) + info + palette + pixels


def pcx(indexes: np.ndarray, bits: int, palette: bytes, *, padding: int = 0) -> bytes:
    """Each line's padding repeats its last byte, and so is part of that byte's run."""
    height, width = indexes.shape
    lines = [line + line[-1:] * padding for line in (pack_row(row, bits) for row in indexes)]
    header = struct.pack("<4B6H48sxBH", 10, 5, 1, bits, 3, 2, width + 2, height + 1, 0, 0, palette, 1, len(lines[0]))
    runs = bytearray()
    for line in lines:
        while line:
            count = min(63, len(line) - len(line.lstrip(line[:1])))
            runs += bytes([0xC0 + count, line[0]] if count > 1 or line[0] >= 0xC0 else [line[0]])
            line = line[count:]
    return header.ljust(128, b"\0") + runs + (b"\x0c" + palette if bits == 8 else b"")
