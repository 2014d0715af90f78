"""The decoders as they are built for firmware, and an animation on real timers."""

import io
from uuid import UUID

import numpy as np
from PIL import Image

from comparison import JPEG_LARGEST_ERROR
from image_files import photo, saved
from vm.machine import ANY_SIZE

VENDOR = UUID("6B1E0F52-8C1D-4A47-9E35-2D7C40A9B813")
SPACING = 100
PHOTO = photo(61, 43)
STILLS = {
    "BMP": saved(PHOTO, "BMP"),
    "GIF": saved(PHOTO.quantize(), "GIF"),
    "JPEG": saved(PHOTO, "JPEG", subsampling="4:4:4"),
    "PCX": saved(PHOTO.quantize(), "PCX"),
    "PNG": saved(PHOTO, "PNG"),
}
FRAMES = ["ff0000 ff0000 ff0000", "ff0000 00ff00 ff0000", "ff0000 00ff00 0000ff"]


def animation() -> bytes:
    """Pillow stores only the stripe that changes from frame to frame."""
    first, *rest = (Image.frombytes("RGB", (3, 1), bytes.fromhex(stripes)).resize((3 * SPACING, SPACING), Image.NEAREST)
                    for stripes in FRAMES)
    return saved(first, "GIF", save_all=True, append_images=rest, duration=400)


def test_stills_are_drawn_and_an_animation_plays_and_stops(state, power_on):
    for name, file in {**STILLS, "Animation": animation()}.items():
        state.variables.set(name, file, VENDOR)
    machine = power_on(probe="images")

    machine.log.wait("probe paused: stills")
    def stills_drawn(picture: Image.Image) -> bool:
        screen = np.asarray(picture, int)
        for number, (name, file) in enumerate(STILLS.items()):
            drawn = screen[number * SPACING:][:PHOTO.height, :PHOTO.width]
            errors = abs(drawn - Image.open(io.BytesIO(file)).convert("RGB"))
            if errors.max() > (JPEG_LARGEST_ERROR if name == "JPEG" else 0):
                return False
        return True

    machine.wait_for_screen(stills_drawn, "every still, drawn as its file holds it", ANY_SIZE, name="stills")

    machine.press("enter")
    for frame in 2, 3, 1, 2, 3, 1, 2:
        assert machine.log.wait("^picture (.*)\n")[1] == FRAMES[frame - 1]
    machine.log.wait("probe ended: EFI_SUCCESS")
    # Setup has the screen by then: the animation has stopped, and left the screen as it was, with one of its pictures.
    def one_of_the_frames(screen: Image.Image) -> bool:
        return " ".join("%02x%02x%02x" % screen.getpixel((x, 0)) for x in range(0, 3 * SPACING, SPACING)) in FRAMES

    machine.wait_for_screen(one_of_the_frames, "one of the animation's pictures", ANY_SIZE, name="after_the_animation")
