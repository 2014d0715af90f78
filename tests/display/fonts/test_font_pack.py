"""The tool that makes the font pack."""

import pytest

from hii.source import SourceError, read_toml
from make_font_pack import font_pack, used_characters
from vm import paths


def test_a_character_that_its_face_lacks_stops_the_build(tmp_path):
    latin = read_toml(paths.ROOT / "src/resources/fonts.toml")["face"][0] | {"common": {}}
    texts = tmp_path / "texts.toml"
    texts.write_text('[[page.item]]\nen-US = "a\\u001B\\uFFF0\\n"\nth-TH = ["ก"]\n', encoding="utf-8")
    with pytest.raises(SourceError, match=r"uses U\+0E01 ก, which"):
        font_pack([latin], used_characters([texts]))
