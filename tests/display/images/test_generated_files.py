"""Every accepted variant of each format against Pillow, and the variants and damage that must be refused."""

import io
import re
import subprocess
import zlib

import numpy as np
import pytest
from PIL import Image

from comparison import assert_decodes_like_pillow, assert_decodes_to, assert_refused, without_alpha
from image_files import PNG_FORMS, bmp, noise, patched, pcx, photo, png, png_chunk, png_rows, random_bytes, saved

GREY_ROWS = png_rows(0, 8, 9, 11)
PHOTO = photo(100, 50)
JPEG = saved(PHOTO, "JPEG")
JPEG_FRAME = JPEG.index(b"\xff\xc0")
JPEG_CODES = JPEG.index(b"\xff\xc4")
JPEG_SCAN = JPEG.index(b"\xff\xda") + 14
GIF = saved(PHOTO.quantize(256), "GIF")
PCX = saved(PHOTO.quantize(256), "PCX")


def jpeg_with_joined_tables(file: bytes, marker: bytes, count: int) -> bytes:
    """Joins the first `count` segments of a kind, which follow each other, into one."""
    start = end = file.index(marker)
    tables = b""
    for _ in range(count):
        length = int.from_bytes(file[end + 2:end + 4], "big")
        tables += file[end + 4:end + 2 + length]
        end += 2 + length
    return file[:start] + marker + (len(tables) + 2).to_bytes(2, "big") + tables + file[end:]


def jpeg_with_restarts(interval: str) -> bytes:
    return subprocess.run(["jpegtran", "-restart", interval], input=JPEG, capture_output=True, check=True).stdout


def jpeg_with_ac_symbols(symbol: int) -> bytes:
    """Every code of the luminance AC table stands for the same symbol."""
    symbols = JPEG.index(b"\xff\xc4\x00\xb5\x10") + 21
    return JPEG[:symbols] + bytes([symbol] * 162) + JPEG[symbols + 162:]


def gif_animation(duration, colors: int | None = None, picture: Image.Image = PHOTO, **options) -> bytes:
    """Three frames. Of flat frames in the same colours, Pillow stores only the parts that change."""
    frames = [picture.copy() for _ in range(3)]
    frames[1].paste("red", (10, 10, 30, 20))
    frames[2].paste("blue", (20, 5, 50, 15))
    first, *rest = (frame.quantize(colors) if colors else frame for frame in frames)
    return saved(first, "GIF", save_all=True, append_images=rest, duration=duration, **options)


def cases(files: dict[str, bytes]):
    return pytest.mark.parametrize("file", files.values(), ids=files.keys())


@pytest.mark.parametrize("color, depth", PNG_FORMS)
def test_png_forms(color: int, depth: int):
    for interlaced in (False, True) if depth >= 8 else (False,):
        for width, height in (1, 1), (2, 1), (1, 3), (4, 4), (5, 2), (37, 21):
            assert_decodes_like_pillow(png(color, depth, width, height, interlaced=interlaced))


@cases({
    "png photo": saved(photo(300, 200), "PNG"),
    "png stored": saved(PHOTO.convert("RGBA"), "PNG", compress_level=0),
    "png transparent grey": saved(Image.fromarray(noise(9, 9, bits=2).astype(np.uint8)), "PNG", transparency=0),
    "png transparent colour is not applied": saved(PHOTO, "PNG", transparency=(255, 0, 40)),
    "png transparent index is not applied": png(3, 4, chunks=png_chunk(b"tRNS", bytes(16))),
    "png gamma and an empty chunk": png(2, 8, chunks=png_chunk(b"gAMA", b"\0\0\x61\xa8") + png_chunk(b"emPt", b"")),
    **{f"bmp {bits} bits, {width} wide": bmp(bits, width) for bits in (1, 4, 8, 24, 32) for width in (1, 10, 33)},
    "bmp with a long header": bmp(8, info_size=124),
    "pcx": PCX,
    "pcx odd width": saved(photo(33, 7).quantize(256), "PCX"),
    "pcx run into the padding": pcx(noise(7, 33, bits=1) + 200, 8, random_bytes(768), padding=1),
    "pcx wide": saved(photo(1920, 4).quantize(256), "PCX"),
    **{f"gif {colors} colours": saved(PHOTO.quantize(colors), "GIF", interlace=False) for colors in (2, 16, 256)},
    "gif interlaced": saved(PHOTO.quantize(64), "GIF", interlace=True),
    "gif that fills its code table": saved(photo(400, 300).quantize(256), "GIF"),
    "gif flat": saved(Image.new("RGB", (700, 500), "teal").quantize(2), "GIF"),
    "gif transparent": saved(PHOTO.quantize(8), "GIF", transparency=3),
    "gif without its trailer": GIF[:-1],
    "gif animation": gif_animation(100),
    "gif animation with colours of each frame": gif_animation([100, 0, 300], 16),
    "gif animation of parts, not disposed of": gif_animation(100, picture=Image.new("RGB", (60, 30), "teal"),
                                                             transparency=0, disposal=2),
    **{f"jpeg {sampling} {size} quality {quality}": saved(photo(*size), "JPEG", subsampling=sampling, quality=quality)
       for sampling in ("4:4:4", "4:2:0")
       for size, quality in (((2, 2), 75), ((16, 16), 5), ((100, 50), 100), ((61, 83), 90))},
    "jpeg with its own codes": saved(photo(300, 200), "JPEG", optimize=True, quality=98),
    "jpeg with joined tables": jpeg_with_joined_tables(jpeg_with_joined_tables(JPEG, b"\xff\xc4", 4), b"\xff\xdb", 2),
    "jpeg restarts after each unit": jpeg_with_restarts("1B"),
    "jpeg restarts with fill bytes": re.sub(rb"(\xff[\xd0-\xd7])", b"\xff\\1", jpeg_with_restarts("5B")),
})
def test_accepted(file: bytes):
    assert_decodes_like_pillow(file)


@pytest.mark.parametrize("width, padding", [(8, 0), (5, 1), (7, 4)])
def test_pcx_of_16_colours(width: int, padding: int):
    """Pillow does not read these."""
    indexes, palette = noise(6, width, bits=4), noise(16, 3).astype(np.uint8)
    assert_decodes_to(pcx(indexes, 4, palette.tobytes(), padding=padding), without_alpha(palette[indexes]))


def test_png_index_beyond_the_palette_is_transparent_black():
    file = png(3, 8, 2, 1, chunks=png_chunk(b"PLTE", b"\1\2\3"), rows=b"\0\0\1")
    assert_decodes_to(file, np.array([[(1, 2, 3, 255), (0, 0, 0, 0)]]))


@pytest.mark.parametrize("duration, shown", [(200, 1), (0, 2)])
def test_gif_of_three_frames(duration: int, shown: int):
    file = gif_animation(duration)
    image = Image.open(io.BytesIO(file))
    image.seek(shown)
    assert_decodes_to(file, without_alpha(image.convert("RGB")))


@cases({
    "empty": b"",
    "text": b"This is no picture. " * 10,
    **{f"png colour type {color}, {depth} bits": png(color, depth)
       for color, depth in [(0, 2), (0, 4), (0, 16), (3, 1), (3, 2), (4, 16), (6, 16)]},
    "png interlaced 1 bit": png(0, 1, interlaced=True),
    "png interlaced 4 bits": png(3, 4, interlaced=True),
    "png too few rows": png(0, 8, rows=GREY_ROWS[:-10]),
    "png too much data": png(0, 8, rows=GREY_ROWS + b"\0"),
    "png unknown filter": png(0, 8, rows=b"\5" + GREY_ROWS[1:]),
    "png bad palette length": png(3, 8, chunks=png_chunk(b"PLTE", bytes(4))),
    "png transparency beside alpha": png(6, 8, chunks=png_chunk(b"tRNS", bytes(6))),
    "png unknown compression": png(0, 8, stream=patched(zlib.compress(GREY_ROWS), 0, "B", 0x77)),
    "png preset dictionary": png(0, 8, stream=patched(zlib.compress(GREY_ROWS), 1, "B", 0x20)),
    "png without its end": png(0, 8)[:-12],
    "png no width": png(0, 8, 0, 1, rows=b"\0"),
    "png huge": png(6, 8, 30000, 30000, rows=GREY_ROWS),
    "png overflowing size": png(2, 16, 0xFFFFFFFF, 0xFFFFFFFF, rows=GREY_ROWS),
    "bmp run-length": bmp(8, compression=1),
    "bmp bit fields": bmp(32, compression=3),
    "bmp top-down": bmp(24, 1, -5),
    "bmp 2 bits": bmp(2),
    "bmp 16 bits": bmp(16),
    "bmp cut": bmp(32)[:-1],
    "bmp pixels beyond the end": patched(bmp(8), 10, "<I", 0xFFFFFFFF),
    "bmp huge": patched(bmp(1), 18, "<II", 30000, 30000),
    "pcx version 2": patched(PCX, 1, "B", 2),
    "pcx 1 bit": saved(PHOTO.convert("1"), "PCX"),
    "pcx 3 planes": saved(PHOTO, "PCX"),
    "pcx lines shorter than the width": patched(PCX, 66, "<H", 99),
    "pcx cut": PCX[:-10],
    "pcx huge": patched(patched(PCX, 8, "<HH", 29999, 29999), 66, "<H", 30000),
    "gif cut": GIF[:len(GIF) // 2],
    "gif no width": patched(GIF, 6, "<H", 0),
    "gif huge": patched(GIF, 6, "<HH", 30000, 30000),
    "jpeg progressive": saved(PHOTO, "JPEG", progressive=True),
    "jpeg extended": patched(JPEG, JPEG_FRAME + 1, "B", 0xC1),
    "jpeg 4:2:2": saved(PHOTO, "JPEG", subsampling="4:2:2"),
    "jpeg grey": saved(PHOTO.convert("L"), "JPEG"),
    "jpeg four components": saved(PHOTO.convert("CMYK"), "JPEG"),
    "jpeg three quantization tables": saved(PHOTO, "JPEG", qtables=[[8] * 64] * 3),
    "jpeg codes in three segments": jpeg_with_joined_tables(JPEG, b"\xff\xc4", 2),
    "jpeg more codes than fit": patched(JPEG, JPEG_CODES + 5, "3B", 3, 1, 2),
    "jpeg bits that are no code": JPEG[:JPEG_SCAN] + b"\xff\0" * 4 + JPEG[JPEG_SCAN:],
    "jpeg run past the block": jpeg_with_ac_symbols(0xF1),
    "jpeg cut": JPEG[:-30],
    "jpeg huge": patched(JPEG, JPEG_FRAME + 5, ">HH", 30000, 30000),
})
def test_refused(file: bytes):
    assert_refused(file)
