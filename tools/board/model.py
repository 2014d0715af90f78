"""A board's description, read and checked."""

import re
from dataclasses import dataclass, field
from enum import Enum, IntEnum, auto
from uuid import UUID

from hii.ifr import NumberDisplay, Op, QuestionFlag
from hii.source import SourceError

from .layouts import Array, Field, Layouts, Type
from .texts import Texts

PERSISTENT = 0x07  # Variable attributes.
UNTIL_BOOT = 0x02

# The driver knows the manufacturing defaults by this id, not by the standard's.
STANDARD_DEFAULTS = 0x00
MANUFACTURING_DEFAULTS = 0x20

# An action that is suppressed by a comparison with this value is called every two seconds while its page shows.
POLL_CODE = 11
TEMPLATE_CODE = 0xFFFF


class StoreKind(Enum):
    SETTINGS = auto()  # The forms driver creates it, serves it through Config Access, and has default images of it.
    SERVED = auto()  # A UEFI variable that the forms driver only serves.
    VARIABLE = auto()  # The setup driver reads and writes the UEFI variable itself.
    CACHE = auto()  # Exists only in the setup driver's cache.


class Meaning(IntEnum):
    """What the codes of a marker store stand for: the kinds of the GUID list."""

    BOOT_OPTIONS = 1
    EXIT_ACTIONS = 2
    DRIVER_ENTRIES = 3
    LANGUAGES = 5
    LEGACY_GROUPS = 7
    SECURITY_DRIVES = 8
    DRIVER_FORMSETS = 14
    HEALTH_DRIVERS = 16
    HEALTH_CONTROLLERS = 17
    DRIVER_OPTIONS = 18


@dataclass(eq=False)
class Store:
    name: str
    index: int  # in the driver's variable list
    id: int
    guid: UUID
    kind: StoreKind
    layout: Type
    attributes: int
    read_only: bool
    read_at_start: bool
    initial: bytes  # before the questions' defaults are put in
    meaning: Meaning | None
    launches_volume_file: bool
    launches_disk_files: list[str]

    @property
    def is_marker(self) -> bool:
        return bool(self.meaning or self.launches_volume_file or self.launches_disk_files)


@dataclass(frozen=True)
class Binding:
    """Where a question keeps its value."""

    path: str
    store: Store
    field: Field

    @property
    def element(self) -> Type:
        return self.field.type.element if isinstance(self.field.type, Array) else self.field.type


class UserAccess(IntEnum):
    FULL = 0
    GRAY = 2
    HIDDEN = 3


@dataclass(frozen=True)
class Condition:
    op: Op
    source: str
    message: int = 0  # of a check


@dataclass(frozen=True)
class Option:
    name: str
    text: int
    value: int
    hidden_if: str | None


@dataclass(frozen=True)
class Defaults:
    standard: bytes
    manufacturing: bytes


@dataclass
class Item:
    """A statement or question. Texts are string ids."""

    name: str
    op: Op
    prompt: int = 0
    help: int = 0
    value_text: int = 0
    question_id: int = 0
    flags: QuestionFlag = QuestionFlag(0)
    binding: Binding | None = None
    defaults: Defaults | None = None
    options: list[Option] = field(default_factory=list)
    minimum: int = 0
    maximum: int = 0
    step: int = 0
    display: NumberDisplay = NumberDisplay.UNSIGNED
    destination: str | None = None
    conditions: list[Condition] = field(default_factory=list)  # the outermost first
    checks: list[Condition] = field(default_factory=list)
    user_access: UserAccess = UserAccess.FULL
    refresh_seconds: int = 0
    polls: bool = False
    favorite: bool = False

    @property
    def is_question(self) -> bool:
        return self.op not in (Op.SUBTITLE, Op.TEXT, Op.RESET_BUTTON)

    @property
    def form_defaults(self) -> Defaults | None:
        """A form cannot give a string its text, so only the default images have that."""
        return None if self.op == Op.STRING else self.defaults

    @property
    def value_names(self) -> dict[str, int]:
        names = getattr(self.binding.element, "names", {}) if self.binding else {}
        return names | {option.name: option.value for option in self.options}


@dataclass
class Form:
    name: str
    id: int
    title: int
    items: list[Item]


@dataclass
class Board:
    guid: UUID
    class_id: int
    subclass_id: int
    title: int
    help: int
    headers: list[str]
    layouts: Layouts
    texts: Texts
    default_names: dict[int, int]  # string ids by default id
    messages: dict[str, int]  # string ids by name
    stores: dict[str, Store] = field(default_factory=dict)
    forms: dict[str, Form] = field(default_factory=dict)  # in the order of their page numbers, from 1
    operands: dict[str, Item] = field(default_factory=dict)  # the questions by the names that conditions give them

    @property
    def items(self) -> list[Item]:
        return [item for form in self.forms.values() for item in form.items]

    def bind(self, path: str) -> Binding:
        name, steps = re.fullmatch(r"(\w*)(.*)", path).groups()
        if name not in self.stores:
            raise SourceError(f"no question or store {name}")
        return Binding(path, self.stores[name], Field(0, self.stores[name].layout).follow(steps))
