"""Renders one feature's artwork into PNG files, a volume manifest and a header of their names (docs/artwork.md)."""

import argparse
import hashlib
import io
import runpy
import subprocess
import sys
from itertools import accumulate
from pathlib import Path
from uuid import UUID, uuid5

from PIL import Image

from hii.source import SourceError, located, run, write_if_changed

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "src/resources/artwork"))
from kit import Box, Button, Canvas, Screen, palette  # noqa: E402

GUID_NAMESPACE = UUID("5C0B7E52-91D4-4A6F-B3E8-2F7A60C4D19B")
KEY_COLOR = (0xFE, 0xFE, 0xFE)  # The display engine takes it for a hole.
COMPILER = Path(__file__).read_bytes()  # A change here renders everything again.
STACKED_HEIGHT = 200
STACK_SIZE = 100

Artwork = Canvas | Button | Box | list


def fingerprint(canvas: Canvas) -> str:
    return hashlib.sha256(COMPILER + f"{canvas.colors} {canvas.svg()}".encode()).hexdigest()[:20]


def render(canvas: Canvas) -> Image.Image:
    done = subprocess.run(["rsvg-convert"], input=canvas.svg().encode(), capture_output=True)
    if done.returncode != 0:
        raise SourceError(done.stderr.decode().strip())
    image = Image.open(io.BytesIO(done.stdout)).convert("RGBA")
    if any(color[:3] == KEY_COLOR for _, color in image.getcolors(image.width * image.height)):
        image.putdata([(255, 255, 255, pixel[3]) if pixel[:3] == KEY_COLOR else pixel for pixel in image.getdata()])
    return image


def render_all(canvases: list[Canvas]) -> list[Image.Image]:
    """Starting the renderer costs more than a small picture, so those go as one stack, unless their ids might clash."""
    stacked = [canvas for canvas in canvases if canvas.height <= STACKED_HEIGHT and " id=" not in canvas.svg()]
    images = {}
    for start in range(0, len(stacked), STACK_SIZE):
        batch = stacked[start:start + STACK_SIZE]
        tops = [0, *accumulate(canvas.height for canvas in batch)]
        stack = Canvas(max(canvas.width for canvas in batch), tops[-1])
        for canvas, top in zip(batch, tops):
            stack.element("g", canvas.svg(), transform=f"translate(0 {top})")
        whole = render(stack)
        images |= {canvas: whole.crop((0, top, canvas.width, top + canvas.height)) for canvas, top in zip(batch, tops)}
    return [images[canvas] if canvas in images else render(canvas) for canvas in canvases]


def with_palette(image: Image.Image, colors: int) -> Image.Image:
    """Each entry is the commonest colour that it stands for, not their mean: flat areas must match their neighbours."""
    reduced = image.quantize(colors, Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pairs = Image.merge("RGBA", (*image.split(), Image.frombytes("L", image.size, reduced.tobytes())))
    commonest = {pair[3]: pair[:3] for _, pair in sorted(pairs.getcolors(image.width * image.height))}
    reduced.putpalette([value for index in range(max(commonest) + 1) for value in commonest.get(index, (0, 0, 0))])
    return reduced


def smallest_form(image: Image.Image, colors: int | None) -> Image.Image:
    """Among those that the program's decoder reads, which has no transparency for a palette."""
    if image.getextrema()[3][0] < 255:
        if colors:
            raise SourceError("only an opaque picture can be reduced")
        return image
    image = image.convert("RGB")
    if colors or image.getcolors(256):
        return with_palette(image, colors or 256)
    return image


def encode(image: Image.Image, colors: int | None) -> bytes:
    file = io.BytesIO()
    smallest_form(image, colors).save(file, "PNG", optimize=True, bits=8)
    return file.getvalue()


class Files:
    """The volume files of a feature. Equal pictures share one."""

    def __init__(self):
        self.canvases: dict[tuple[str, int], Canvas] = {}
        self._guids: dict[str, str] = {}

    def add(self, canvas: Canvas, place: str) -> str:
        guid = canvas.guid or self._guids.setdefault(fingerprint(canvas), str(uuid5(GUID_NAMESPACE, place)))
        guid = guid.upper()
        if fingerprint(self.canvases.setdefault((guid, canvas.section), canvas)) != fingerprint(canvas):
            raise SourceError(f"two different pictures are stored as {guid}")
        return guid

    def write(self, folder: Path) -> None:
        """A file is named after its drawing, so only new drawings are rendered."""
        wanted = {folder / f"{fingerprint(canvas)}.png": canvas for canvas in self.canvases.values()}
        missing = [path for path in wanted if not path.exists()]
        for path, image in zip(missing, render_all([wanted[path] for path in missing])):
            write_if_changed(path, encode(image, wanted[path].colors))
        for path in set(folder.glob("*.png")) - set(wanted):
            path.unlink()
        write_if_changed(folder / "manifest", "".join(f"{guid} raw:{section} {fingerprint(canvas)}.png\n"
                                                      for (guid, section), canvas in self.canvases.items()))


def parts_of(artwork: Artwork) -> list[Artwork]:
    if isinstance(artwork, Box):
        return []
    if isinstance(artwork, Button):
        return [canvas for canvas in vars(artwork).values() if canvas]
    if not isinstance(artwork, list) or not artwork:
        raise SourceError("this is not a Canvas, a Button or a list of them")
    return artwork


def canvases_of(artwork: Artwork) -> list[Canvas]:
    return [artwork] if isinstance(artwork, Canvas) else [c for part in parts_of(artwork) for c in canvases_of(part)]


def type_of(artwork: Artwork) -> str:
    if isinstance(artwork, list):
        return f"std::array<{type_of(artwork[0])}, {len(artwork)}>"
    if isinstance(artwork, Box):
        return "Rect"
    return "ButtonImages" if isinstance(artwork, Button) else "Guid"


def initializer(artwork: Artwork, place: str, files: Files) -> str:
    if isinstance(artwork, Canvas):
        return f'"{files.add(artwork, place)}"_guid'
    if isinstance(artwork, Box):
        return f"Rect{{{', '.join(map(str, artwork))}}}"
    parts = ", ".join(initializer(part, f"{place}/{index}", files) for index, part in enumerate(parts_of(artwork)))
    return f"{type_of(artwork)}{{{parts}}}"


def declaration(name: str, versions: dict[Screen | None, Artwork], files: Files, feature: str) -> str:
    values = [initializer(artwork, f"{feature}/{name}/{screen}", files) for screen, artwork in versions.items()]
    kind = type_of(next(iter(versions.values())))
    if None in versions:
        return f"inline constexpr {kind} {name} = {values[0]};\n"
    if len(versions) != len(Screen):
        raise SourceError("it is drawn for one class of screen only")
    return f"inline constexpr Themed<{kind}> {name}{{\n    {values[0]},\n    {values[1]}}};\n"


def load(source: Path) -> dict[str, dict[Screen | None, Artwork]]:
    """Each name's artwork by class of screen; None stands for all."""
    generator = runpy.run_path(str(source))
    drawn = {screen: generator["draw"](screen) for screen in Screen} if "draw" in generator else {}
    drawn[None] = generator["draw_once"]() if "draw_once" in generator else {}
    named: dict[str, dict] = {}
    for screen, pictures in drawn.items():
        for name, artwork in pictures.items():
            named.setdefault(name, {})[screen] = artwork
    return named


def compile_feature(source: Path, header: Path, folder: Path) -> None:
    files, declarations = Files(), ""
    for name, versions in load(source).items():
        with located(name):
            declarations += declaration(name, versions, files, f"{header.parents[1].name}/{source.stem}")
    files.write(folder)
    only_guids = not any(kind in declarations for kind in ("Themed<", "ButtonImages", "Rect{"))
    needs = "uefi/guid.h" if only_guids else "display/theme/theme.h"
    write_if_changed(header, f'// Generated from {source.name}.\n#pragma once\n\n#include "{needs}"\n\n'
                             f"namespace tavrel::Art {{\n\n{declarations}\n}}  // namespace tavrel::Art\n")


def contact_sheet(source: Path, width: int = 1960, gap: int = 12) -> Image.Image:
    """All of a feature's pictures side by side, to be looked at."""
    images = render_all([canvas for versions in load(source).values() for artwork in versions.values()
                         for canvas in canvases_of(artwork)])
    places, x, y, bottom = [], gap, gap, 0
    for image in images:
        if x + image.width > width:
            x, y = gap, bottom
        places.append((x, y))
        x, bottom = x + image.width + gap, max(bottom, y + image.height + gap)
    sheet = Image.new("RGBA", (width, bottom), palette.GROUND)
    for image, place in zip(images, places):
        sheet.alpha_composite(image, place)
    return sheet


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source", type=Path)
    parser.add_argument("--header", type=Path)
    parser.add_argument("--folder", type=Path, help="for the pictures and their manifest")
    parser.add_argument("--sheet", type=Path, help="only write a picture of all the pictures")
    options = parser.parse_args()
    with located(options.source.name):
        if options.sheet:
            contact_sheet(options.source).save(options.sheet)
        elif options.header and options.folder:
            compile_feature(options.source, options.header, options.folder)
        else:
            parser.error("give --header and --folder, or --sheet")


if __name__ == "__main__":
    run(main)
