"""Runs decode_image on a file and holds its picture against Pillow's."""

import contextlib
import io
import struct
import subprocess
import tempfile
from pathlib import Path

import numpy as np
from PIL import Image

from vm import paths

DECODE_IMAGE = paths.BUILD / "host/decode_image"
REFUSED = 2

# Our colour factors are up to 2 % off the standard ones, and no two cosine transforms round alike.
JPEG_LARGEST_ERROR = 7
JPEG_MEAN_ERROR = 1.5


def decode(file: bytes) -> np.ndarray | str:
    """The picture as RGBA, or the name of the status that the file was refused with."""
    with tempfile.TemporaryDirectory() as folder:
        source, colors, alpha = (Path(folder, name) for name in ("in", "out.ppm", "alpha.pgm"))
        source.write_bytes(file)
        run = subprocess.run([DECODE_IMAGE, source, colors, alpha], capture_output=True, text=True, timeout=30)
        if run.returncode == REFUSED:
            return run.stderr.strip()
        assert run.returncode == 0, run.stderr
        return np.dstack([Image.open(colors), Image.open(alpha)])


def without_alpha(rgb) -> np.ndarray:
    return np.pad(np.asarray(rgb)[..., :3], [(0, 0), (0, 0), (0, 1)])


def png_reference(image: Image.Image) -> np.ndarray:
    if image.mode != "L":  # Only 8-bit grey has its transparent value applied.
        image.info.pop("transparency", None)
    return np.asarray(image.convert("RGBA"))


def jpeg_reference(file: bytes) -> np.ndarray:
    image = Image.open(io.BytesIO(file))
    image.draft("YCbCr", image.size)
    samples = np.array(image)
    if image.layer[0][1:3] == (2, 2):
        # Pillow interpolates chrominance, which we repeat. At half size it hands out the stored samples.
        half = Image.open(io.BytesIO(file))
        half.draft("YCbCr", (image.width // 2, image.height // 2))
        samples[..., 1:] = np.asarray(half).repeat(2, 0).repeat(2, 1)[:image.height, :image.width, 1:]
    return without_alpha(Image.fromarray(samples, "YCbCr").convert("RGB"))


def gif_table_size(flags: int) -> int:
    return 3 << (flags & 7) + 1 if flags & 0x80 else 0


def gif_blocks_end(file: bytes, position: int) -> int:
    """Where the data sub-blocks that begin at the position end."""
    while file[position]:
        position += 1 + file[position]
    return position + 1


def gif_frames(file: bytes):
    """Each frame as a GIF file of its own, with the frame's rectangle and whether it has a delay.

    A frame without a colour table of its own in a file without a global one keeps the table of the frame before.
    """
    head = file[:13 + gif_table_size(file[10])]
    position, control, table = len(head), b"", b""
    with contextlib.suppress(IndexError):
        while file[position] in (0x21, 0x2C):
            if file[position] == 0x21:
                end = gif_blocks_end(file, position + 2)
                if file[position + 1] == 0xF9:
                    control = file[position:end]
            else:
                descriptor, flags = file[position:position + 9], file[position + 9]
                data = position + 10 + gif_table_size(flags)
                end = gif_blocks_end(file, data + 1)
                if flags & 0x80:
                    table = file[position + 9:data]
                elif len(head) == 13 and table:
                    flags |= table[0] & 0x87
                frame = descriptor + bytes([flags]) + (table[1:] if flags & 0x80 else b"") + file[data:end]
                delayed = len(control) >= 6 and int.from_bytes(control[4:6], "little") != 0
                yield head + control + frame + b";", struct.unpack_from("<4H", file, position + 1), delayed
                control = b""
            position = end


def gif_reference(file: bytes) -> np.ndarray:
    """The picture shown first: over black, the frames up to the second that has a delay, none of them disposed of.

    Pillow disposes of frames and fills in the background, so it is given each frame alone, and only the pixels of
    the frame's rectangle that are not transparent are taken.
    """
    width, height = struct.unpack_from("<HH", file, 6)
    picture = np.zeros((height, width, 4), np.uint8)
    delays = 0
    for frame, (left, top, frame_width, frame_height), delayed in gif_frames(file):
        area = picture[top:top + frame_height, left:left + frame_width]
        pixels = np.asarray(Image.open(io.BytesIO(frame)).convert("RGBA"))[top:, left:][:area.shape[0], :area.shape[1]]
        area[...] = np.where(pixels[..., 3:] == 0, area, pixels)
        delays += delayed
        if delays == 2:
            break
    return without_alpha(picture)


def assert_decodes_to(file: bytes, expected: np.ndarray, largest_error: int = 0, mean_error: float = 0) -> None:
    picture = decode(file)
    assert not isinstance(picture, str), f"refused with {picture}"
    assert picture.shape == expected.shape
    errors = abs(picture.astype(int) - expected)
    assert errors.max() <= largest_error and errors[..., :3].mean() <= mean_error


def assert_decodes_like_pillow(file: bytes) -> None:
    image = Image.open(io.BytesIO(file))
    match image.format:
        case "PNG":
            assert_decodes_to(file, png_reference(image))
        case "JPEG":
            assert_decodes_to(file, jpeg_reference(file), JPEG_LARGEST_ERROR, JPEG_MEAN_ERROR)
        case "GIF":
            assert_decodes_to(file, gif_reference(file))
        case _:
            assert_decodes_to(file, without_alpha(image.convert("RGB")))


def assert_refused(file: bytes) -> None:
    outcome = decode(file)
    assert isinstance(outcome, str), "not refused"
    assert outcome == ("EFI_PROTOCOL_ERROR" if file.startswith(b"\x89PNG\r\n\x1a\n") else "EFI_UNSUPPORTED")
