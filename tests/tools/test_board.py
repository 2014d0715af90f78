"""The compiler of the board's description. tests/refboard holds its products against the driver's own parser."""

import re
import shutil
from collections.abc import Callable

import pytest

from board.description import read_description
from board.expressions import compile_condition
from board.forms import build_forms
from board.layouts import Field, Layouts
from board.model import Board, Item, Option
from compile_board import PROJECT
from hii.ifr import Op
from hii.source import SourceError

TEXTS = 'prompt = "=A"\nhelp = "=B"\n'


@pytest.fixture
def with_item(tmp_path) -> Callable[[str], Board]:
    """The reference board with one more item, named Extra, at the end of its last form."""

    def read(keys: str) -> Board:
        folder = shutil.copytree(PROJECT / "refboard/description", tmp_path / "description")
        with (folder / "forms/exit.toml").open("a") as file:
            file.write(f"\n[Exit.Extra]\n{keys}\n")
        return read_description(folder, PROJECT)

    return read


def test_layouts_are_read_from_headers():
    layouts = Layouts()
    layouts.read_header(
        "enum class Mode : uint16_t { Off, Fast = 0x10,  // a comment, with commas\n  Faster };\n"
        "struct Pair {\n  using Bytes = std::array<uint8_t, 3>;\n  Bytes First;\n  int16_t Second;\n};\n"
        "struct [[gnu::packed]] All {\n  static constexpr int Count = 2;\n  outer::Mode Mode;\n"
        "  std::array<Pair, 2> Pairs;  // uint8_t Commented;\n  bool Valid() const;\n};\n"
    )
    whole = Field(0, layouts.find("All"))
    assert whole.follow(".Pairs[1].Second").offset == 10
    values = {"Mode": "Faster", "Pairs": [{}, {"First": [1, 2, 3], "Second": -2}]}
    assert whole.type.encode(values) == bytes.fromhex("1100 000000 0000 010203 feff")


@pytest.mark.parametrize(
    "source, opcodes",
    [
        ("true", "4602"),
        ("A == On", "1206 0100 0700"),
        ("A != B", "1386 0100 0200  1702  2902"),
        ("B not in (3, On)", "148a 0200 0200 0300 0700  1702  2902"),
        ("A == 65536", "4084 0100  450a 0000010000000000  2f02  2902"),
        ("A - B < On", None),  # Only a question has named values.
        ("A >= On or not true", "4084 0100  450a 0700000000000000  3202  4602 1702  1602  2902"),
        ("A & B > A", "4084 0100  4004 0200  3502  4004 0100  3102  2902"),
        ("A", None),
        ("1 < A < 5", None),
        ("A ** 2 == 4", None),
        ("A == -1", None),
        ("A ==", None),
    ],
)
def test_conditions(source, opcodes):
    def find(name: str) -> Item:
        if name not in "AB":
            raise SourceError(name)
        return Item(name, Op.ONE_OF, question_id="AB".index(name) + 1, options=[Option("On", 0, 7, None)])

    if opcodes:
        assert compile_condition(source, find) == bytes.fromhex(opcodes)
    else:
        with pytest.raises(SourceError):
            compile_condition(source, find)


def test_a_template_tests_a_hidden_question_of_its_marker(with_item):
    board = with_item(f'one_of = "BootOrder"\noptions = {{ Disabled = 0 }}\nmarker = "BootManager"\n{TEXTS}')
    count = next(item for item in board.forms["Operands"].items if item.name == "BootManager")
    forms = build_forms(board)
    placed = forms.placements["Exit"][-1]
    assert forms.data[placed.condition : placed.opcode].hex() == f"0a821206{count.question_id:02x}00ffff"
    assert [item.question_id for item in board.items].count(count.question_id) == 1


def test_directives_lead_the_prompt(with_item):
    board = with_item(f'numeric = "Timeout"\nmaximum = 9\nauto = true\ndecimals = 2\nwarn_from = 7\n{TEXTS}')
    assert set(board.texts.by_id[board.operands["Extra"].prompt]) == {"\x1b{a1#\x1b{f2#\x1b{w7#A"}


@pytest.mark.parametrize(
    "keys, complaint",
    [
        ('one_of = "Setup.BootPicker"', "no text Extra"),
        (f'one_of = "Setup.Missing"\n{TEXTS}', "no member Missing"),
        (f'one_of = "Setup.Timings"\n{TEXTS}', "does not suit"),
        (f'one_of = "Setup.BootPicker"\ndefault = "Auto"\n{TEXTS}', "no option Auto"),
        (f'one_of = "Setup.BootPicker"\ndefualt = "Enabled"\n{TEXTS}', "unexpected key defualt"),
        (f'one_of = "Setup.BootPicker"\nhide_if = "Nothing == 1"\n{TEXTS}', "no question or store Nothing"),
        (f'one_of = "Setup.CpuRatio"\noptions = {{ Auto = 256 }}\n{TEXTS}', "256 is not a value"),
        (f'numeric = "Setup.CpuRatio"\nmaximum = 256\n{TEXTS}', "256 is not a value"),
        (f'numeric = "Setup.CpuRatio"\nmaximum = 9\ndefault = 10\n{TEXTS}', "out of range"),
        (f'link = "Nowhere"\n{TEXTS}', "no form Nowhere"),
        (f'link = "Exit"\nmarker = "Timeout"\n{TEXTS}', "not a marker store"),
    ],
)
def test_mistakes_are_named(with_item, keys, complaint):
    with pytest.raises(SourceError, match=f"Extra: .*{re.escape(complaint)}"):
        with_item(keys)
