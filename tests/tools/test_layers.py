"""Includes point down the table of docs/architecture.md, which is read here, so the two cannot part."""

import re
from fnmatch import fnmatch
from itertools import takewhile
from pathlib import Path

import pytest

from compile_board import PROJECT

SOURCES = PROJECT / "src"
ARCHITECTURE = PROJECT / "docs/architecture.md"
GENERATED = PROJECT / "build/firmware/generated"

# The headers that the build makes for src/, and the layer of each: that of the highest header it includes.
MADE_BY_THE_BUILD = {
    "resources/string_ids.h": "uefi",
    "resources/artwork/*.h": "display",
    "platform/setting_values.h": "platform",
}


def table(heading: str) -> list[list[str]]:
    """The rows of the table of docs/architecture.md whose first column is headed so, as lists of their cells."""
    text = ARCHITECTURE.read_text().split(f"| {heading} |")[1]
    return [row.split("|")[1:-1] for row in takewhile(lambda line: line.startswith("|"), text.splitlines()[2:])]


def layers() -> dict[str, int]:
    """Each folder of the table and its rank from the bottom; folders of one row share it."""
    rows = table("in `src/`, from the bottom up")
    return {name: rank for rank, row in enumerate(rows) for name in re.findall(r"`(\w+)/`", row[0])}


def outside_views() -> dict[str, set[str]]:
    """For refboard/ and sim/, the folders and files of src/ that each may include."""
    return {re.search(r"`(\w+)/`", row[0])[1]: set(re.findall(r"`([\w./]+)`", row[1]))
            for row in table("folder")}


def includes(path: Path) -> list[str]:
    return re.findall(r'^\s*#\s*include\s+"([^"]+)"', path.read_text(), re.MULTILINE)


def sources(root: Path) -> list[Path]:
    return [path for path in sorted(root.rglob("*")) if path.suffix in (".h", ".cpp", ".inc")]


def layer_of(name: str, rank: dict[str, int]) -> int | None:
    """The rank of a header that src/ may include, or None for one that is neither in src/ nor made for it."""
    if (SOURCES / name).is_file():
        return rank.get(name.split("/")[0])
    made = [layer for pattern, layer in MADE_BY_THE_BUILD.items() if fnmatch(name, pattern)]
    return rank[made[0]] if made else None


def upward_includes_of_src(rank: dict[str, int]) -> list[str]:
    upward = []
    for path in sources(SOURCES):
        if path.parent == SOURCES:
            continue  # the files at the top join the parts
        own = rank[path.relative_to(SOURCES).parts[0]]
        for name in includes(path):
            layer = layer_of(name, rank)
            if layer is None or layer > own:
                upward.append(f"{path.relative_to(PROJECT)}: {name}")
    return upward


def allowed(name: str, view: set[str]) -> bool:
    return any(name == entry or entry.endswith("/") and name.startswith(entry) for entry in view)


def stray_includes_outside(folder: str, view: set[str]) -> list[str]:
    view = view | {f"{folder}/"}
    return [f"{path.relative_to(PROJECT)}: {name}"
            for path in sources(PROJECT / folder) for name in includes(path) if not allowed(name, view)]


def test_every_folder_of_src_has_its_row():
    folders = {path.name for path in SOURCES.iterdir() if path.is_dir()}
    assert folders == set(layers())


def test_no_file_of_src_includes_a_folder_above_its_own():
    assert not upward_includes_of_src(layers())


@pytest.mark.parametrize("folder", ["refboard", "sim"])
def test_the_board_and_the_simulator_include_only_what_their_row_names(folder):
    view = outside_views()[folder]
    assert all((SOURCES / entry).exists() or (PROJECT / entry).is_dir() for entry in view)
    assert not stray_includes_outside(folder, view)


def test_each_header_made_by_the_build_stands_at_the_layer_of_what_it_includes():
    if not GENERATED.is_dir():
        pytest.skip("the firmware has not been built")
    rank = layers()
    made = [path.relative_to(GENERATED).as_posix() for path in sorted(GENERATED.rglob("*.h"))]
    for name in made:
        if name.split("/")[0] in rank:
            assert (layer := layer_of(name, rank)) is not None, f"{name} has no layer"
            assert all(layer_of(included, rank) <= layer for included in includes(GENERATED / name)), name


def test_the_check_sees_an_upward_include(tmp_path, monkeypatch):
    # Guards the check itself: a table read wrong, or includes not found, would pass everything.
    rank = layers()
    assert rank["uefi"] == 0 and rank["base"] == 1 and rank["board"] == rank["online"] > rank["post"]
    sample = tmp_path / "sample.cpp"
    sample.write_text('#include "ui/popups/message_box.h"\n  #include "base/string.h"\n#include <span>\n')
    assert includes(sample) == ["ui/popups/message_box.h", "base/string.h"]
    assert layer_of("resources/artwork/dialogs.h", rank) == rank["display"] and layer_of("made_up.h", rank) is None
    views = outside_views()
    assert not allowed("display/layers/layer.h", views["sim"]) and allowed("display/pixels.h", views["sim"])
    assert not allowed("core/forms/form.h", views["refboard"] | {"refboard/"})
