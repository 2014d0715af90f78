"""The compiler of the program's strings."""

import os
import re
import struct

import pytest

from compile_strings import read_strings
from hii.source import SourceError, write_if_changed
from hii.strings import LANGUAGES, string_package


def everywhere(text: str, **changes) -> dict:
    return dict.fromkeys(LANGUAGES, text) | {key.replace("_", "-"): value for key, value in changes.items()}


def test_fixed_ids_stay_and_others_are_assigned():
    source = {"Free": {"all": "a"}, "Fixed": everywhere("b", id=20, ko_KR="나"), "Next": {"all": ""}}
    ids, texts = read_strings(source)
    assert ids == {"Free": 1000, "Fixed": 20, "Next": 1001}
    assert texts[20][LANGUAGES.index("ko-KR")] == "나"


def test_a_package_skips_the_unused_ids():
    data = string_package("de-DE", {300: "ü", 1: "A", 2: ""})
    assert struct.unpack_from("<HBBII", data) == (len(data), 0, 4, 52, 52)
    assert data[44:] == b"\1\0de-DE\0" + bytes.fromhex("14 4100 0000  14 0000  21 2901  14 fc00 0000  00")


@pytest.mark.parametrize(
    "table, complaint",
    [
        ({"en-US": "a"}, "no translation for zh-chs, zh-cht"),
        (everywhere("a", ru_RU=""), "no translation for ru-RU"),
        (everywhere("a", fr_FR="a"), "unexpected key fr-FR"),
        (everywhere("%s of %d", ja_JP="%d の %s"), "ja-JP has the format arguments"),
        (everywhere("%ld", es_ES="%d"), "es-ES has the format arguments"),
        ({"all": "\U0001F600"}, "UCS-2"),
        (everywhere("%d", en_US="%d {day|days}", de_DE="%d {Tage}"), "de-DE has the group {Tage}, but its nouns take groups of 2"),
        (everywhere("%d", ru_RU="%d {день|дня}"), "ru-RU has the group {день|дня}, but its nouns take groups of 3"),
        (everywhere("%d", ja_JP="%d {日|日}"), "ja-JP has the group {日|日}, but its nouns take no group"),
        ({"all": "a", "id": 5}, "id 5 is taken"),
        ({"all": "a", "id": 1000}, "between 1 and 999"),
    ],
)
def test_mistakes_are_named(table, complaint):
    with pytest.raises(SourceError, match=f"^Wrong: .*{re.escape(complaint)}"):
        read_strings({"Right": {"all": "a", "id": 5}, "Wrong": table})


def test_an_unchanged_product_is_left_alone(tmp_path):
    path = tmp_path / "new" / "ids.h"
    write_if_changed(path, "one")
    os.utime(path, (0, 0))
    write_if_changed(path, "one")
    assert path.stat().st_mtime == 0
    write_if_changed(path, "two")
    assert path.read_text() == "two"
