"""The artwork compiler."""

import re

import pytest
from PIL import Image

import compile_artwork
from hii.source import SourceError

FIXED = "6D38FFB8-AFA4-47E3-8310-FBA76439765A"


def compile_generator(folder, body: str) -> tuple[str, dict[str, Image.Image]]:
    """The header, and the pictures by their GUIDs."""
    source, header, pictures = folder / "demo.py", folder / "artwork/demo.h", folder / "artwork/demo"
    source.write_text(f"from kit import *\n{body}\n")
    compile_artwork.compile_feature(source, header, pictures)
    lines = [line.split() for line in (pictures / "manifest").read_text().splitlines()]
    return header.read_text(), {guid: Image.open(pictures / name).copy() for guid, _, name in lines}


def test_names_lead_to_their_pictures_and_outlast_a_change_of_drawing(tmp_path):
    generator = """
def draw(screen): return {"Key": Button(Canvas(screen.pick(9, 5), 3, "%s"), Canvas(2, 2))}
def draw_once(): return {"Logo": Canvas(1, 1, "#FEFEFE").stored_as("%s")}"""
    header, pictures = compile_generator(tmp_path, generator % ("#102030", FIXED))
    large, lit, small, lit_again, logo = (pictures[guid] for guid in re.findall(r'"(.{36})"_guid', header))
    assert "Themed<ButtonImages> Key" in header and f'Guid Logo = "{FIXED}"' in header
    assert (large.size, small.size) == ((9, 3), (5, 3))
    assert small.convert("RGB").getcolors() == [(15, (0x10, 0x20, 0x30))]
    assert lit is lit_again and lit.mode == "RGBA"
    assert logo.convert("RGB").getpixel((0, 0)) == (255, 255, 255)  # Not the key colour.

    assert compile_generator(tmp_path, generator % ("#405060", FIXED))[0] == header
    assert len(list(tmp_path.glob("artwork/demo/*.png"))) == 4


def test_reducing_keeps_a_flat_area_exact(tmp_path):
    _, pictures = compile_generator(tmp_path, f"""
def draw_once():
    canvas = Canvas(300, 40, "#0C1116")
    canvas.rect((0, 0, 300, 20), canvas.gradient((0, "#000000"), (1, "#30FFC0")))
    return {{"Ground": canvas.reduced(8).stored_as("{FIXED}")}}""")
    assert pictures[FIXED].convert("RGB").getpixel((0, 39)) == (0x0C, 0x11, 0x16)


@pytest.mark.parametrize(("result", "complaint"), [
    (f'{{"A": Canvas(screen.pick(2, 1), 1).stored_as("{FIXED}")}}', "A: two different pictures"),
    ('screen.pick({"A": Canvas(1, 1)}, {})', "A: it is drawn for one class"),
    ('{"A": "a.png"}', "A: this is not a Canvas"),
    ('{"A": Canvas(1, 1).reduced()}', "only an opaque picture"),
])
def test_mistakes_are_named(tmp_path, result, complaint):
    with pytest.raises(SourceError, match=complaint):
        compile_generator(tmp_path, f"def draw(screen): return {result}")
