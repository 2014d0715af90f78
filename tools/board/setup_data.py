"""The setup data section (src/core/setup_data): the records that the driver's parser would make of the forms."""

import itertools
import struct
from dataclasses import dataclass
from enum import IntFlag
from uuid import UUID

from hii.ifr import Op, QuestionFlag, words
from hii.strings import ucs2

from .forms import FormsPackage, Placement
from .model import MANUFACTURING_DEFAULTS, STANDARD_DEFAULTS, Board, Defaults, Item, Store, StoreKind

BUILT_IN_FORMSET = UUID("0E3C9D71-52B8-4A6F-B1D4-9F68A27C05E3")

HEADER = struct.Struct("<20x16s4x7I4x")  # built-in form set, then the offsets of the seven parts
PAGE = struct.Struct("<8xHH2xHHHI4xI")  # page id, form id, title, number, parent, flags, control count
CONTROL = struct.Struct("<8xIH2xB3xHHH2xIH6xQqHHH2x")  # see Control.pack
VARIABLE = struct.Struct("<16s80sIII12xH6x")  # GUID, name, attributes, store id, flags, size
PAGE_ID = struct.Struct("<16sHH")  # form set, class, subclass
PACKAGE_LENGTH = struct.Struct("<I4x")
GUID_ENTRY = struct.Struct("<16s80sII")  # GUID, text, flags, kind
BOARD_SETTINGS = struct.pack("<8x3H2x", 3, 4, 22)
ALIGNMENT = 8

MAIN_PAGE, FIRST_PAGE, NO_PAGE = 0, 1, 0xFFFF
BUILT_IN_PAGE_ID, BOARD_PAGE_ID = 0, 1
FIRST_BUILT_IN_LINK = 27  # In the forms package that the driver makes up for the main page.

CONTROL_TYPES = {
    Op.REF: 1,
    Op.TEXT: 3,
    Op.DATE: 4,
    Op.TIME: 5,
    Op.ONE_OF: 6,
    Op.CHECKBOX: 6,
    Op.SUBTITLE: 8,
    Op.INCONSISTENT_IF: 9,
    Op.NUMERIC: 11,
    Op.PASSWORD: 13,
    Op.ORDERED_LIST: 15,
    Op.STRING: 19,
    Op.NO_SUBMIT_IF: 22,
    Op.ACTION: 27,
    Op.RESET_BUTTON: 28,
}

REFRESH_UNITS_PER_SECOND = 5
USER_ACCESS_SHIFT, REFRESH_SHIFT = 1, 8


class ControlFlag(IntFlag):
    ACTIVE = 0x01
    RESET_REQUIRED = 0x08
    READ_ONLY = 0x10
    CALLBACK = 0x20


class VariableFlag(IntFlag):
    NEVER_WRITTEN = 0x02
    CACHE_ONLY = 0x04
    EFI_STORE = 0x1000


class GuidFlag(IntFlag):
    BY_KIND = 0x01
    LAUNCH_VOLUME_FILE = 0x02
    LAUNCH_DISK_FILE = 0x04


@dataclass
class Control:
    type: int = 0
    page: int = MAIN_PAGE
    variable: int = 0
    question_id: int = 0
    destination: int = NO_PAGE
    flags: int = ControlFlag.ACTIVE
    prompt: int = 0
    help: int = 0
    opcode: int = 0  # from the start of the forms package
    condition: int = 0  # from the opcode, or without one from the start of the package
    defaults: Defaults | None = None

    def pack(self) -> bytes:
        standard, factory = (self.defaults.standard, self.defaults.manufacturing) if self.defaults else (b"", b"")
        by_store = [words(STANDARD_DEFAULTS) + standard, words(MANUFACTURING_DEFAULTS) + factory] if standard else []
        identity = (self.variable, self.question_id, len(by_store), self.type, self.page, self.destination)
        contents = (self.flags, self.help, self.opcode, self.condition, len(standard), len(standard), self.prompt)
        return aligned(CONTROL.pack(*identity, *contents) + factory + standard + b"".join(by_store))


def build_section(board: Board, forms: FormsPackage) -> bytes:
    """What follows the GUID of the freeform section."""
    pages, controls = build_pages(board, forms)
    stores = board.stores.values()
    page_ids = [
        PAGE_ID.pack(BUILT_IN_FORMSET.bytes_le, 0, 0),
        PAGE_ID.pack(board.guid.bytes_le, board.class_id, board.subclass_id),
    ]
    # In the order of the header's offsets. Only the page list counts its offsets from the start of the whole.
    parts = [
        BOARD_SETTINGS,
        offset_list(pages, base=HEADER.size + len(BOARD_SETTINGS)),
        controls,
        offset_list([variable_record(store) for store in stores]),
        PACKAGE_LENGTH.pack(len(forms.data)) * len(page_ids),
        offset_list([guid_entry(store) for store in stores if store.is_marker]),
        offset_list(page_ids),
    ]
    parts = [aligned(part) for part in parts]
    header = HEADER.pack(BUILT_IN_FORMSET.bytes_le, *starts(parts, HEADER.size))
    return header + b"".join(parts)


def build_pages(board: Board, forms: FormsPackage) -> tuple[list[bytes], bytes]:
    """The page records, and the control area that they point into."""
    area = bytearray(Control(flags=0).pack())  # The driver takes the first record for a blank entry.

    def page(page_id: int, form_id: int, title: int, number: int, parent: int, controls: list[Control]) -> bytes:
        records = [control.pack() for control in controls]
        offsets = starts(records, len(area))
        area.extend(b"".join(records))
        return PAGE.pack(page_id, form_id, title, number, parent, 0, len(offsets)) + double_words(offsets)

    link = Control(CONTROL_TYPES[Op.REF], destination=FIRST_PAGE, opcode=FIRST_BUILT_IN_LINK)
    pages = [page(BUILT_IN_PAGE_ID, 0, 0, MAIN_PAGE, MAIN_PAGE, [link])]
    numbers = dict(zip(board.forms, itertools.count(FIRST_PAGE)))
    parents = find_parents(board, numbers)
    for name, form in board.forms.items():
        controls = [control for placed in forms.placements[name] for control in item_controls(placed, name, numbers)]
        pages.append(page(BOARD_PAGE_ID, form.id, form.title, numbers[name], parents[name], controls))
    return pages, bytes(area)


def find_parents(board: Board, numbers: dict[str, int]) -> dict[str, int]:
    """The last other page that links to a page is its parent; without one, the first page is."""
    parents = dict.fromkeys(board.forms, FIRST_PAGE)
    for name, form in board.forms.items():
        parents |= {item.destination: numbers[name] for item in form.items if item.destination not in (None, name)}
    return parents | {next(iter(board.forms)): MAIN_PAGE}


def item_controls(placed: Placement, form: str, numbers: dict[str, int]) -> list[Control]:
    """An item's record, followed by those of its checks."""
    item = placed.item
    control = Control(
        type=CONTROL_TYPES[item.op],
        page=numbers[form],
        variable=item.binding.store.index if item.binding else 0,
        question_id=item.question_id,
        destination=numbers.get(item.destination, NO_PAGE),
        flags=control_flags(item),
        prompt=item.prompt,
        help=item.help,
        opcode=placed.opcode,
        condition=placed.condition - placed.opcode if placed.condition else 0,
        defaults=item.form_defaults,
    )
    checks = zip(item.checks, placed.checks)
    return [control] + [Control(CONTROL_TYPES[check.op], numbers[form], condition=at) for check, at in checks]


def control_flags(item: Item) -> int:
    flags = ControlFlag.ACTIVE
    for flag in QuestionFlag:
        flags |= ControlFlag[flag.name] if flag in item.flags else 0
    return int(flags) | item.user_access << USER_ACCESS_SHIFT | refresh_interval(item) << REFRESH_SHIFT


def refresh_interval(item: Item) -> int:
    seconds = item.refresh_seconds or (1 if item.op in (Op.DATE, Op.TIME) else 0)
    return min(seconds * REFRESH_UNITS_PER_SECOND, 0xFF) or int(item.polls)


def variable_record(store: Store) -> bytes:
    flags = VariableFlag.NEVER_WRITTEN if store.read_only else 0
    if store.kind == StoreKind.CACHE:
        flags |= VariableFlag.NEVER_WRITTEN | VariableFlag.CACHE_ONLY
    elif store.kind == StoreKind.VARIABLE or store.read_at_start:
        flags |= VariableFlag.EFI_STORE
    return VARIABLE.pack(store.guid.bytes_le, ucs2(store.name), store.attributes, store.id, flags, store.layout.size)


def guid_entry(store: Store) -> bytes:
    flags = GuidFlag.BY_KIND if store.meaning else 0
    flags |= GuidFlag.LAUNCH_VOLUME_FILE if store.launches_volume_file else 0
    flags |= GuidFlag.LAUNCH_DISK_FILE if store.launches_disk_files else 0
    return GUID_ENTRY.pack(store.guid.bytes_le, ucs2("|".join(store.launches_disk_files)), flags, store.meaning or 0)


def offset_list(records: list[bytes], base: int = 0) -> bytes:
    """A count and the records' offsets, followed by the records."""
    head_size = len(aligned(double_words([0] * (1 + len(records)))))
    return aligned(double_words([len(records), *starts(records, base + head_size)])) + b"".join(records)


def starts(records: list[bytes], first: int) -> list[int]:
    return list(itertools.accumulate(map(len, records), initial=first))[:-1]


def double_words(values: list[int]) -> bytes:
    return struct.pack(f"<{len(values)}I", *values)


def aligned(data: bytes) -> bytes:
    return data + bytes(-len(data) % ALIGNMENT)
