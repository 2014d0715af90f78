"""Files made elsewhere, from the folder named by IMAGE_CORPUS: each is decoded as Pillow does it, or refused.

Which of the two is due is told from the file's header, by rules of this test's own.
"""

import io
import os
import struct
from pathlib import Path

import numpy as np
import pytest
from PIL import Image

from comparison import assert_decodes_like_pillow, assert_decodes_to, assert_refused, decode, without_alpha
from image_files import PNG_FORMS

FOLDER = os.environ.get("IMAGE_CORPUS")
FILES = sorted(Path(FOLDER).rglob("*.*")) if FOLDER else []

# Files of an accepted variant, too damaged to decode.
DAMAGED = {"badwidth.bmp", "reallybig.bmp", "shortfile.bmp", "peacock.default.truncated.jpeg", "xdtn0g01.png"}

# Files that we decode and Pillow does not, for a field or checksum that we do not read or an index that has no colour.
BEYOND_PILLOW = {"badheadersize.bmp", "badpalettesize.bmp", "pal8badindex.bmp", "pal8oversizepal.bmp", "xhdn0g08.png"}

# Pillow gives single frames, and fills in the background. These are the composed pictures, worked out from the files'
# bytes: the size, and the colours of the pixels that are not black by their number.
COMPOSED_GIFS = {
    "background-color.gif": (4, 1, {0: 0x800000, 1: 0x8000C1, 2: 0x80C200}),
    "frame-out-of-bounds.gif": (2, 2, {1: 0x1100FF, 2: 0x0088FF, 3: 0x0099FF}),
    "metadata-empty.gif": (2, 2, {1: 0x1100FF}),
    "metadata-full.gif": (2, 2, {1: 0x1100FF}),
    "multiple-loop-counts.gif": (2, 2, {0: 0x0000FF}),
    "no-frames.gif": (1, 1, {}),
    "pixel-data-none.gif": (2, 2, {}),
    "pixel-data-not-enough.gif": (2, 2, {0: 0x0000FF}),
    "small-frame-interlaced.gif": (5, 5, {13: 0x0000FF}),
    "transparent-index.gif": (4, 2, dict(enumerate(
        [0x800000, 0x900000, 0xA00000, 0xB00000, 0xC00000, 0x0000FF, 0xE00000, 0x000055]))),
    "zero-width-frame.gif": (2, 2, {}),
}


def png_chunks(file: bytes) -> dict[bytes, bytes]:
    """The last whole chunk of each kind."""
    chunks, position = {}, 8
    while position + 8 <= len(file):
        length, kind = struct.unpack_from(">I4s", file, position)
        if position + 12 + length > len(file):
            break
        chunks[kind] = file[position + 8:position + 8 + length]
        position += 12 + length
    return chunks


def is_accepted_png(file: bytes) -> bool:
    """Also refused: a file cut before its end, a transparent colour beside alpha, and a palette that ends within a
    colour."""
    depth, color, interlaced = struct.unpack_from("BBxxB", file, 24)
    chunks = png_chunks(file)
    return (file.startswith(b"\x89PNG\r\n\x1a\n") and (color, depth) in PNG_FORMS and (depth >= 8 or not interlaced)
            and b"IEND" in chunks and not (color in (4, 6) and b"tRNS" in chunks)
            and len(chunks.get(b"PLTE", b"")) % 3 == 0)


def is_accepted_bmp(file: bytes) -> bool:
    info_size, height, bits, compression = struct.unpack_from("<I4xi2xHI", file, 14)
    return info_size >= 40 and height > 0 and bits in (1, 4, 8, 24, 32) and compression == 0


def is_accepted_pcx(file: bytes) -> bool:
    version, encoding, bits, planes = struct.unpack_from("x3B61xB", file)
    return (version, encoding, planes) == (5, 1, 1) and bits in (4, 8)


def jpeg_markers(file: bytes) -> list[int]:
    """The markers of the segments up to the scan."""
    markers, position = [], 2
    while position + 4 <= len(file) and not markers[-1:] == [0xDA]:
        while file[position + 1] == 0xFF:
            position += 1
        markers.append(file[position + 1])
        position += 2 + int.from_bytes(file[position + 2:position + 4], "big")
    return markers


def is_accepted_jpeg(file: bytes) -> bool:
    """The usual tables: two for quantization, and the codes in one segment or in four."""
    image = Image.open(io.BytesIO(file))
    sampling = [layer[1:3] for layer in image.layer]
    return ("progressive" not in image.info and sampling in ([(1, 1)] * 3, [(2, 2), (1, 1), (1, 1)])
            and len(image.quantization) == 2 and jpeg_markers(file).count(0xC4) in (1, 4))


IS_ACCEPTED = {".png": is_accepted_png, ".bmp": is_accepted_bmp, ".pcx": is_accepted_pcx, ".jpeg": is_accepted_jpeg,
               ".jpg": is_accepted_jpeg, ".gif": lambda _: True}


def composed(width: int, height: int, colors: dict[int, int]) -> np.ndarray:
    pixels = [list(colors.get(number, 0).to_bytes(3, "big")) for number in range(width * height)]
    return without_alpha(np.reshape(pixels, (height, width, 3)))


def is_accepted(file: bytes, suffix: str) -> bool:
    """A file too short for its header, or whose header Pillow cannot read, is not."""
    try:
        return IS_ACCEPTED[suffix](file)
    except (struct.error, OSError, SyntaxError, ValueError):
        return False


def pillow_reads(file: bytes) -> bool:
    try:
        Image.open(io.BytesIO(file)).load()
        return True
    except (OSError, SyntaxError, ValueError):
        return False


@pytest.mark.parametrize("path", [path for path in FILES if path.suffix.lower() in IS_ACCEPTED],
                         ids=lambda path: path.name)
def test_file(path: Path):
    file = path.read_bytes()
    if path.name in DAMAGED or not is_accepted(file, path.suffix.lower()):
        assert_refused(file)
    elif path.name in BEYOND_PILLOW:
        assert isinstance(decode(file), np.ndarray)
    elif path.name in COMPOSED_GIFS:
        assert_decodes_to(file, composed(*COMPOSED_GIFS[path.name]))
    elif not pillow_reads(file):  # A damaged file that we do not know by name.
        assert_refused(file)
    else:
        assert_decodes_like_pillow(file)
