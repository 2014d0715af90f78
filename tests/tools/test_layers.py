"""Includes point down the table of docs/architecture.md, which is read here, so the two cannot part."""

import re

from compile_board import PROJECT

SOURCES = PROJECT / "src"


def layers() -> dict[str, int]:
    """Each folder of the table and its rank from the bottom; folders of one row share it."""
    table = (PROJECT / "docs/architecture.md").read_text().split("| in `src/`, from the bottom up |")[1]
    rows = [line for line in table.splitlines()[2:] if line.startswith("|")] if table else []
    return {name: rank for rank, row in enumerate(rows) for name in re.findall(r"`(\w+)/`", row.split("|")[1])}


def includes(path) -> list[str]:
    return re.findall(r'^\s*#\s*include\s+"([^"]+)"', path.read_text(), re.MULTILINE)


def test_every_folder_of_src_has_its_row():
    folders = {path.name for path in SOURCES.iterdir() if path.is_dir()}
    assert folders == set(layers())


def test_no_file_of_src_includes_a_folder_above_its_own():
    rank = layers()
    upward = []
    for path in sorted(SOURCES.rglob("*")):
        if path.suffix not in (".h", ".cpp") or path.parent == SOURCES:
            continue  # the files at the top join the parts
        own = path.relative_to(SOURCES).parts[0]
        for name in includes(path):
            folder = name.split("/")[0]
            # Headers that the build makes, such as the string ids, are not in src/ and may be included anywhere.
            if folder in rank and (SOURCES / name).exists() and rank[folder] > rank[own]:
                upward.append(f"{path.relative_to(PROJECT)}: {name}")
    assert not upward


def test_the_check_sees_an_upward_include(tmp_path):
    # Guards the check itself: a table read wrong, or includes not found, would pass everything.
    rank = layers()
    assert rank["uefi"] == 0 and rank["base"] == 1 and rank["board"] == rank["online"] > rank["post"]
    sample = tmp_path / "sample.cpp"
    sample.write_text('#include "ui/popups/message_box.h"\n  #include "base/string.h"\n#include <span>\n')
    assert includes(sample) == ["ui/popups/message_box.h", "base/string.h"]
