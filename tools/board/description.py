"""Reads a board's description: board.toml, stores.toml, forms/ and strings/."""

import itertools
from collections.abc import Iterator
from dataclasses import replace
from pathlib import Path
from uuid import UUID

from hii.ifr import Op
from hii.source import SourceError, located, read_toml

from .expressions import compile_condition
from .items import EMPTY_TEXT, read_item
from .layouts import Integer, Layouts
from .model import (
    MANUFACTURING_DEFAULTS,
    PERSISTENT,
    STANDARD_DEFAULTS,
    UNTIL_BOOT,
    Board,
    Condition,
    Form,
    Item,
    Meaning,
    Store,
    StoreKind,
)
from .table import Table
from .texts import Texts

# Above the form ids that the setup driver's tables name.
FIRST_ASSIGNED_FORM_ID = 0x2800

# The two forms that the compiler adds items to.
FAVORITES_FORM = "Favorites"
OPERANDS_FORM = "Operands"

NAME_LIMIT = 39  # Characters of a variable's name, or of the paths that a store launches.


def read_description(folder: Path, root: Path) -> Board:
    """`root` is the folder that the headers' paths start from."""
    texts = Texts()
    for path in sorted(folder.glob("strings/*.toml")):
        with located(path):
            texts.read(read_toml(path))

    with located(folder / "board.toml"), Table(read_toml(folder / "board.toml")) as table:
        board = read_board(table, texts, root)
        form_files, first_pages = table.take("forms", list), table.take("first_pages", list)
    with located(folder / "stores.toml"):
        read_stores(board, read_toml(folder / "stores.toml"))
    form_ids = itertools.count(FIRST_ASSIGNED_FORM_ID)
    for path in (folder / "forms" / name for name in form_files):
        with located(path):
            read_forms(board, read_toml(path), form_ids)

    with located(folder):
        board.forms = {name: find_form(board, name) for name in [*first_pages, *board.forms]}
        link_items(board)
        if unused := texts.unused():
            raise SourceError(f"no form uses the text {', '.join(unused)}")
    return board


def read_board(table: Table, texts: Texts, root: Path) -> Board:
    headers, layouts = table.take("layouts", list), Layouts()
    for header in headers:
        with located(header):
            layouts.read_header((root / header).read_text())
    texts.new_id("LanguageName")  # The first string of a package names its language.
    return Board(
        guid=table.take("guid", UUID),
        class_id=table.take("class", int),
        subclass_id=table.take("subclass", int),
        title=texts.shared_id(table.take("title", str)),
        help=texts.shared_id(table.take("help", str)),
        headers=headers,
        layouts=layouts,
        texts=texts,
        default_names={
            STANDARD_DEFAULTS: texts.shared_id("=Standard"),
            MANUFACTURING_DEFAULTS: texts.shared_id("=Manufacturing"),
        },
        messages={name: texts.shared_id(name) for name in table.take("messages", list, [])},
    )


def read_stores(board: Board, source: dict) -> None:
    for index, (name, entry) in enumerate(source.items()):
        with located(name), Table(entry) as table:
            if table.take("index", int, index) != index:
                raise SourceError(f"stands at index {index}")
            store = board.stores[name] = read_store(name, index, table, board.layouts)
            if max(len(name), len("|".join(store.launches_disk_files))) > NAME_LIMIT:
                raise SourceError(f"its name and the paths that it launches have at most {NAME_LIMIT} characters")


def read_store(name: str, index: int, table: Table, layouts: Layouts) -> Store:
    layout = layouts.find(table.take("layout", str, "uint16_t"))
    for member, contents in table.take("overlay", dict, {}).items():
        layout = layout.overlaid(member, layouts.find(contents))
    return Store(
        name=name,
        index=index,
        id=table.take("id", int, index + 1),
        guid=table.take("guid", UUID),
        kind=table.take("kind", StoreKind),
        layout=layout,
        attributes=UNTIL_BOOT if table.flag("volatile") else PERSISTENT,
        read_only=table.flag("read_only"),
        read_at_start=table.flag("read_at_start"),
        initial=layout.encode(table.take("defaults", object)) if "defaults" in table else bytes(layout.size),
        meaning=table.take("marks", Meaning, None),
        launches_volume_file=table.flag("launches_volume_file"),
        launches_disk_files=table.take("launches_disk_files", list, []),
    )


def read_forms(board: Board, source: dict, form_ids: Iterator[int]) -> None:
    for name, entry in source.items():
        with located(name), Table(entry) as table:
            title = board.texts.shared_id(table.take("title", str, name))
            form = Form(name, table.take("id", int, None) or next(form_ids), title, [])
            if name in board.forms or any(other.id == form.id for other in board.forms.values()):
                raise SourceError("another form has this name or id")
            board.forms[name] = form
            for item_name, item in table.take_tables().items():
                with located(item_name):
                    form.items.append(read_item(board, item_name, item))


def find_form(board: Board, name: str) -> Form:
    if name not in board.forms:
        raise SourceError(f"no form {name}")
    return board.forms[name]


def link_items(board: Board) -> None:
    """Numbers the questions, fills the favorites page, and finds what links and conditions refer to."""
    questions = [item for item in board.items if item.is_question]
    if len({item.name for item in questions}) < len(questions):
        names = [item.name for item in questions]
        raise SourceError(f"two questions are named {next(name for name in names if names.count(name) > 1)}")
    for item in questions:
        if item.binding:
            board.operands[item.name] = item
            board.operands.setdefault(item.binding.path, item)

    favorites = [replace(item, name="Favorite" + item.name, favorite=False) for item in questions if item.favorite]
    find_form(board, FAVORITES_FORM).items += favorites
    for question_id, item in enumerate(questions + favorites, start=1):
        item.question_id = question_id

    for item in board.items:
        with located(item.name):
            if item.destination:
                find_form(board, item.destination)
            sources = [condition.source for condition in item.conditions + item.checks]
            for source in sources + [option.hidden_if for option in item.options if option.hidden_if]:
                compile_condition(source, lambda name: board.operands.get(name) or add_operand(board, name))


def add_operand(board: Board, path: str) -> Item:
    """A condition can only test a question, so a field that has none gets one that is never shown."""
    binding = board.bind(path)
    if not isinstance(binding.field.type, Integer):
        raise SourceError(f"{path} is not a number")
    empty = board.texts.shared_id(EMPTY_TEXT)
    item = board.operands[path] = Item(
        path,
        Op.NUMERIC,
        prompt=empty,
        help=empty,
        question_id=max(item.question_id for item in board.items) + 1,
        binding=binding,
        maximum=256**binding.field.type.size // (2 if binding.field.type.signed else 1) - 1,
        conditions=[Condition(Op.SUPPRESS_IF, "true")],
    )
    find_form(board, OPERANDS_FORM).items.append(item)
    return item
