"""Runs decode_image on a file and holds its picture against Pillow's."""

import io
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


def gif_reference(image: Image.Image) -> np.ndarray:
    """The first frame, over black."""
    pixels = np.asarray(image.convert("RGBA"))
    return without_alpha(np.where(pixels[..., 3:] == 0, 0, pixels))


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
            assert_decodes_to(file, gif_reference(image))
        case _:
            assert_decodes_to(file, without_alpha(image.convert("RGB")))


def assert_refused(file: bytes) -> None:
    outcome = decode(file)
    assert isinstance(outcome, str), "not refused"
    assert outcome == ("EFI_PROTOCOL_ERROR" if file.startswith(b"\x89PNG\r\n\x1a\n") else "EFI_UNSUPPORTED")
