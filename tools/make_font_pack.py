"""Cuts Debian's fonts down to the characters in use, and joins them into the font pack (see font_pack.cpp)."""

import argparse
import hashlib
import logging
import struct
from collections.abc import Iterator
from contextlib import suppress
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

import debian
from hii.source import SourceError, read_toml, run, write_if_changed

SIGNATURE = b"TVFONT"
HEADER = struct.Struct("<6sH")
FACE_RECORD = struct.Struct("<IIHH")

# What the volume can spare beside the code and the artwork.
SIZE_LIMIT = 2560 * 1024

WIDTH_MARKERS = {0xFFF0, 0xFFF1}
UNUSED_TABLES = ["GDEF", "GPOS", "GSUB", "kern", "gasp", "vhea", "vmtx", "hdmx", "VDMX", "LTSH", "DSIG"]


def strings_in(value: object) -> Iterator[str]:
    if isinstance(value, str):
        yield value
    elif isinstance(value, (dict, list)):
        for member in value.values() if isinstance(value, dict) else value:
            yield from strings_in(member)


def used_characters(sources: list[Path]) -> set[int]:
    codes = {ord(character) for source in sources for text in strings_in(read_toml(source)) for character in text}
    return {code for code in codes if code >= ord(" ")} - WIDTH_MARKERS


def common_characters(common: dict) -> set[int]:
    codes = {code for first, last in common.get("ranges", []) for code in range(first, last + 1)}
    for encoding, (first, last) in common.get("encodings", {}).items():
        for number in range(first, last + 1):
            with suppress(UnicodeDecodeError):
                codes.update(map(ord, number.to_bytes(2, "big").decode(encoding)))
    return codes


def face_for(code: int, faces: list[dict]) -> dict:
    return next((face for face in faces if any(first <= code <= last for first, last in face["ranges"])), faces[0])


def open_font(path: str) -> TTFont:
    return TTFont(path, fontNumber=0, lazy=True, recalcTimestamp=False)


def write_subset(path: str, codes: list[int], output: Path) -> None:
    # The copyright and the licence stay. The family name goes: a licence may reserve it for the whole font.
    options = subset.Options(hinting=False, layout_features=[], notdef_outline=True, name_IDs=[0, 13, 14])
    options.drop_tables += UNUSED_TABLES
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codes)
    font = open_font(path)
    subsetter.subset(font)
    font["cmap"].tables = [font["cmap"].getcmap(3, 1)]
    font.save(output)


def subset_of(path: str, codes: set[int]) -> Path:
    """Cached, as it takes seconds and few changes of a string bring a new character."""
    key = hashlib.sha256(Path(path).read_bytes() + Path(__file__).read_bytes() + repr(sorted(codes)).encode())
    folder = debian.cached(f"font-{key.hexdigest()[:16]}", lambda new: write_subset(path, sorted(codes), new / "font"))
    return folder / "font"


def face_data(face: dict, used: set[int]) -> bytes:
    font = subset_of(face["file"], used | common_characters(face["common"]))
    if missing := sorted(used - open_font(font).getBestCmap().keys()):
        listed = ", ".join(f"U+{code:04X} {chr(code)}" for code in missing)
        raise SourceError(f"a string uses {listed}, which {Path(face['file']).name} lacks")
    return font.read_bytes()


def font_pack(faces: list[dict], used: set[int]) -> bytes:
    """A face with several ranges has a record for each, and its data once."""
    count = sum(len(face["ranges"]) for face in faces)
    records, data = b"", b""
    for face in faces:
        font = face_data(face, {code for code in used if face_for(code, faces) is face})
        offset = HEADER.size + count * FACE_RECORD.size + len(data)
        records += b"".join(FACE_RECORD.pack(offset, len(font), first, last) for first, last in face["ranges"])
        data += font
    return HEADER.pack(SIGNATURE, count) + records + data


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("fonts", type=Path, help="the list of faces")
    parser.add_argument("output", type=Path)
    parser.add_argument("texts", type=Path, nargs="+", help="TOML files whose every character must be covered")
    arguments = parser.parse_args()

    logging.getLogger("fontTools").setLevel(logging.ERROR)
    pack = font_pack(read_toml(arguments.fonts)["face"], used_characters(arguments.texts))
    if len(pack) > SIZE_LIMIT:
        raise SourceError(f"the font pack has {len(pack)} bytes, and may have {SIZE_LIMIT}")
    write_if_changed(arguments.output, pack)


if __name__ == "__main__":
    run(main)
