"""The forms package of a board."""

import struct
from dataclasses import dataclass, field
from uuid import UUID

from hii import ifr
from hii.ifr import CheckboxFlag, Classification, Op, OptionFlag, ValueType, opcode, words
from hii.packages import PACKAGE_HEADER_SIZE, PackageType, package

from .expressions import compile_condition
from .model import MANUFACTURING_DEFAULTS, STANDARD_DEFAULTS, Board, Condition, Form, Item, Option, Store, StoreKind

# The setup driver reads the class from any GUID opcode, so this one is ours.
CLASSIFICATION_GUID = UUID("C8F0B3A4-19D6-4E27-8A55-71E2D4B90C3F")


@dataclass
class Placement:
    """Where an item's opcodes lie, counted from the start of the package."""

    item: Item
    condition: int  # the outermost one; 0 for none
    opcode: int
    checks: list[int] = field(default_factory=list)


@dataclass
class FormsPackage:
    data: bytes
    placements: dict[str, list[Placement]]  # by the name of the form


def build_forms(board: Board) -> FormsPackage:
    writer = Writer(board)
    writer.form_set()
    return FormsPackage(package(PackageType.FORMS, bytes(writer.out)), writer.placements)


class Writer:
    def __init__(self, board: Board) -> None:
        self.board = board
        self.out = bytearray()
        self.placements: dict[str, list[Placement]] = {}

    @property
    def position(self) -> int:
        return PACKAGE_HEADER_SIZE + len(self.out)

    def form_set(self) -> None:
        board = self.board
        class_guids = b"\x01" + ifr.SETUP_CLASS_GUID.bytes_le
        self.out += ifr.opening(opcode(Op.FORM_SET, board.guid.bytes_le + words(board.title, board.help) + class_guids))
        for kind, value in ((Classification.CLASS, board.class_id), (Classification.SUBCLASS, board.subclass_id)):
            self.out += opcode(Op.GUID, CLASSIFICATION_GUID.bytes_le + bytes([kind]) + words(value))
        for default_id, name in board.default_names.items():
            self.out += opcode(Op.DEFAULT_STORE, words(name, default_id))
        used = {item.binding.store for item in board.items if item.binding}
        self.out += b"".join(declaration(store) for store in board.stores.values() if store in used)
        for form in board.forms.values():
            self.form(form)
        self.out += ifr.END

    def form(self, form: Form) -> None:
        self.out += ifr.opening(opcode(Op.FORM, words(form.id, form.title)))
        self.placements[form.name] = [self.item(item) for item in form.items]
        self.out += ifr.END

    def item(self, item: Item) -> Placement:
        outermost = self.position if item.conditions else 0
        for condition in item.conditions:
            self.out += self.opened(condition)
        placement = Placement(item, outermost, self.position)

        head = opcode(item.op, self.fields(item))
        contents = b"".join(self.option(item, option) for option in item.options) + defaults(item) + refresh(item)
        if contents or item.checks:
            self.out += ifr.opening(head) + contents
            for check in item.checks:
                placement.checks.append(self.position)
                self.out += self.opened(check) + ifr.END
            self.out += ifr.END
        else:
            self.out += head
        self.out += ifr.END * len(item.conditions)
        return placement

    def opened(self, condition: Condition) -> bytes:
        head = opcode(condition.op, words(condition.message) if condition.message else b"")
        return ifr.opening(head) + compile_condition(condition.source, self.board.operands.__getitem__)

    def fields(self, item: Item) -> bytes:
        statement = words(item.prompt, item.help)
        match item.op:
            case Op.SUBTITLE:
                return statement + b"\0"
            case Op.TEXT:
                return statement + words(item.value_text)
            case Op.RESET_BUTTON:
                return statement + words(STANDARD_DEFAULTS)
        storage = (item.binding.store.id, item.binding.field.offset) if item.binding else (ifr.NO_STORE, ifr.NO_OFFSET)
        return statement + words(item.question_id, *storage) + bytes([item.flags]) + self.question_fields(item)

    def question_fields(self, item: Item) -> bytes:
        match item.op:
            case Op.REF:
                return words(self.board.forms[item.destination].id)
            case Op.ACTION:
                return words(0)  # No configuration string.
            case Op.DATE | Op.TIME:
                return bytes([ifr.CLOCK_STORAGE])
            case Op.CHECKBOX:
                return bytes([default_flags(item, b"\1", CheckboxFlag)])
            case Op.PASSWORD:
                return words(item.minimum, item.maximum)
            case Op.STRING:
                return bytes([item.minimum, item.maximum, 0])
            case Op.ORDERED_LIST:
                return bytes([item.maximum, 0])
        number = item.binding.field.type
        values = [option.value for option in item.options] or [item.minimum, item.maximum]
        limits = b"".join(number.encode(value) for value in (min(values), max(values), item.step))
        return bytes([ValueType.of_width(number.size) | item.display]) + limits

    def option(self, item: Item, option: Option) -> bytes:
        value = item.binding.element.encode(option.value)
        flags = default_flags(item, value, OptionFlag)
        plain = opcode(Op.ONE_OF_OPTION, words(option.text) + bytes([flags, ValueType.of_width(len(value))]) + value)
        return self.opened(Condition(Op.SUPPRESS_IF, option.hidden_if)) + plain + ifr.END if option.hidden_if else plain


def declaration(store: Store) -> bytes:
    guid, name = store.guid.bytes_le, store.name.encode() + b"\0"
    if store.kind == StoreKind.VARIABLE:
        fields = struct.pack("<H16sIH", store.id, guid, store.attributes, store.layout.size)
        return opcode(Op.VARSTORE_EFI, fields + name)
    return opcode(Op.VARSTORE, guid + words(store.id, store.layout.size) + name)


def default_flags(item: Item, value: bytes, flags: type[CheckboxFlag | OptionFlag]) -> int:
    if not item.defaults:
        return 0
    standard = flags.STANDARD_DEFAULT if item.defaults.standard == value else 0
    return standard | (flags.MANUFACTURING_DEFAULT if item.defaults.manufacturing == value else 0)


def defaults(item: Item) -> bytes:
    """Also for questions whose flags already tell the defaults: a reset button knows only these opcodes."""
    if not (values := item.form_defaults):
        return b""
    special_types = {Op.CHECKBOX: ValueType.BOOLEAN, Op.ORDERED_LIST: ValueType.BUFFER}
    value_type = special_types[item.op] if item.op in special_types else ValueType.of_width(len(values.standard))
    return b"".join(
        opcode(Op.DEFAULT, words(default_id) + bytes([value_type]) + value)
        for default_id, value in ((STANDARD_DEFAULTS, values.standard), (MANUFACTURING_DEFAULTS, values.manufacturing))
    )


def refresh(item: Item) -> bytes:
    return opcode(Op.REFRESH, bytes([item.refresh_seconds])) if item.refresh_seconds else b""
