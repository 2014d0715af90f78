"""Reads the items of a form. docs/resources.md explains the keys."""

from uuid import UUID

from hii.ifr import NumberDisplay, Op, QuestionFlag
from hii.source import SourceError

from .layouts import Array, Integer
from .model import POLL_CODE, TEMPLATE_CODE, Board, Condition, Defaults, Item, Option, UserAccess
from .table import Table
from .texts import LITERAL_MARK

CONDITIONS = {"disable_if": Op.DISABLE_IF, "hide_if": Op.SUPPRESS_IF, "gray_if": Op.GRAY_OUT_IF}
CHECKS = {"inconsistent_if": Op.INCONSISTENT_IF, "no_submit_if": Op.NO_SUBMIT_IF}
FLAGS = {
    "read_only": QuestionFlag.READ_ONLY,
    "callback": QuestionFlag.CALLBACK,
    "needs_reset": QuestionFlag.RESET_REQUIRED,
}

# What the setup driver looks for in texts.
SEPARATOR_TEXT = LITERAL_MARK + "STR_LINE"
ICON_MARK = "NRVGUID:"
DIRECTIVE_LETTERS = {"auto": "a", "decimals": "f", "warn_from": "w", "masked": "s"}

EMPTY_TEXT = LITERAL_MARK
CHARACTER_SIZE = 2
USER_LOGGED_IN = "SystemAccess == 1"


def read_item(board: Board, name: str, source: dict) -> Item:
    with Table(source) as table:
        kinds = [kind for kind in KINDS if kind in table]
        if len(kinds) != 1:
            raise SourceError(f"an item has exactly one of the keys {', '.join(KINDS)}")
        op, read_kind = KINDS[kinds[0]]
        reader = ItemReader(board, table, Item(name, op))
        read_kind(reader, table.take(kinds[0], str | bool))
        reader.read_conditions()
        if reader.item.is_question:
            reader.read_behavior()
        return reader.item


def check_fit(field_type: Integer, *values: int) -> None:
    for value in values:
        field_type.encode(value)


class ItemReader:
    def __init__(self, board: Board, table: Table, item: Item) -> None:
        self.board, self.table, self.item = board, table, item

    # One method for each kind of item; it gets the value of the key that names the kind.

    def subtitle(self, _: bool) -> None:
        self.read_prompt()

    def separator(self, _: bool) -> None:
        self.item.prompt = self.board.texts.shared_id(SEPARATOR_TEXT)

    def text(self, value: str | bool) -> None:
        # The value's id follows the prompt's: that is how a support request finds the monitor's readings.
        self.read_prompt()
        self.item.value_text = self.board.texts.new_id(value if isinstance(value, str) else EMPTY_TEXT)
        self.read_help(optional=True)
        self.item.refresh_seconds = self.table.take("refresh_seconds", int, 0)

    def link(self, form: str) -> None:
        self.item.destination = form
        self.plain()

    def action(self, _: bool) -> None:
        self.item.flags |= QuestionFlag.CALLBACK
        self.plain()
        if self.table.flag("filled_in"):
            self.item.value_text = self.item.prompt

    def poll(self, question: str) -> None:
        self.item.polls = True
        self.item.flags |= QuestionFlag.CALLBACK
        self.item.prompt = self.item.help = self.board.texts.shared_id(EMPTY_TEXT)
        self.item.conditions.append(Condition(Op.SUPPRESS_IF, f"{question} == {POLL_CODE} or true"))

    def plain(self, _: bool = True) -> None:
        self.read_prompt()
        self.read_help()

    def one_of(self, path: str) -> None:
        self.bind(path, Integer)
        self.read_options()
        self.read_defaults()

    def checkbox(self, path: str) -> None:
        if self.bind(path, Integer).size != 1:
            raise SourceError("a checkbox takes one byte")
        self.read_defaults()

    def numeric(self, path: str) -> None:
        item, field_type = self.item, self.bind(path, Integer, self.directives("auto", "decimals", "warn_from"))
        item.minimum = self.table.take("minimum", int, 0)
        item.maximum = self.table.take("maximum", int)
        item.step = self.table.take("step", int, 1)
        check_fit(field_type, item.minimum, item.maximum, item.step)
        if field_type.signed:
            item.display = NumberDisplay.SIGNED
        elif self.table.flag("hexadecimal"):
            item.display = NumberDisplay.HEXADECIMAL
        self.read_defaults()

    def ordered_list(self, path: str) -> None:
        self.item.maximum = self.bind(path, Array).count
        self.read_options()
        self.read_defaults()

    def string(self, path: str) -> None:
        self.characters(path, self.directives("masked"))
        self.read_defaults()

    def characters(self, path: str, directives: str = "") -> None:
        self.item.maximum = self.bind(path, Array, directives).size // CHARACTER_SIZE
        self.item.minimum = self.table.take("minimum", int, 0)

    # What several kinds share.

    def read_prompt(self, directives: str = "") -> None:
        # Not a shared id, since favorites are told apart by it.
        self.item.prompt = self.board.texts.new_id(self.table.take("prompt", str, self.item.name), directives)

    def read_help(self, optional: bool = False) -> None:
        icon = self.table.take("icon", UUID, None)
        name = self.table.take("help", str, EMPTY_TEXT if optional else self.item.name + "Help")
        self.item.help = self.board.texts.shared_id(name, f"{ICON_MARK}{str(icon).upper()} " if icon else "")

    def directives(self, *keys: str) -> str:
        numbers = {DIRECTIVE_LETTERS[key]: int(self.table.take(key, int, 0)) for key in keys}
        return "".join(f"\x1b{{{letter}{number}#" for letter, number in numbers.items() if number)

    def bind(self, path: str, shape: type, directives: str = "") -> Integer | Array:
        binding = self.item.binding = self.board.bind(path)
        if not isinstance(binding.field.type, shape) or not isinstance(binding.element, Integer):
            raise SourceError(f"{path} does not suit this kind of question")
        self.read_prompt(directives)
        self.read_help()
        return binding.field.type

    def read_options(self) -> None:
        values = self.table.take("options", dict | str, self.item.binding.element.names)
        if isinstance(values, str):
            values = getattr(self.board.layouts.find(values), "names", {})
        if not values:
            raise SourceError("options is missing, and the field is not an enumeration")
        renamed = self.table.take("option_texts", dict, {})
        hidden_if = self.table.take("hide_options_if", dict, {})
        if unknown := (renamed.keys() | hidden_if.keys()) - values.keys():
            raise SourceError(f"no option {', '.join(sorted(unknown))}")
        check_fit(self.item.binding.element, *values.values())
        for name, value in values.items():
            text = self.board.texts.shared_id(renamed.get(name, name))
            self.item.options.append(Option(name, text, value, hidden_if.get(name)))

    def read_defaults(self) -> None:
        standard = self.table.take("default", object, None)
        if standard is not None:
            manufacturing = self.table.take("factory_default", object, standard)
            self.item.defaults = Defaults(self.encode_default(standard), self.encode_default(manufacturing))

    def encode_default(self, value: object) -> bytes:
        item = self.item
        if item.op == Op.ORDERED_LIST and isinstance(value, list):
            value = [self.option_value(entry) for entry in value]
        elif item.op == Op.ONE_OF:
            value = self.option_value(value)
        elif item.op == Op.NUMERIC and not (isinstance(value, int) and item.minimum <= value <= item.maximum):
            raise SourceError(f"the default {value!r} is out of range")
        return item.binding.field.type.encode(value)

    def option_value(self, name: object) -> int:
        for option in self.item.options:
            if option.name == name:
                return option.value
        raise SourceError(f"no option {name}")

    def read_conditions(self) -> None:
        item, table = self.item, self.table
        if marker := table.take("marker", str, None):
            if not self.board.bind(marker).store.is_marker:
                raise SourceError(f"{marker} is not a marker store")
            code = table.take("code", int | str, TEMPLATE_CODE)
            item.conditions.append(Condition(Op.SUPPRESS_IF, f"{marker} == {code}"))
        conditions = [Condition(op, table.take(key, str)) for key, op in CONDITIONS.items() if key in table]
        access = table.take("for_users", UserAccess, UserAccess.FULL)
        if conditions and access:
            # Access bits would switch the other conditions off.
            op = Op.GRAY_OUT_IF if access == UserAccess.GRAY else Op.SUPPRESS_IF
            conditions.append(Condition(op, USER_LOGGED_IN))
        else:
            item.user_access = access
        item.conditions += conditions

    def read_behavior(self) -> None:
        item, table = self.item, self.table
        for key, flag in FLAGS.items():
            item.flags |= flag if table.flag(key) else 0
        for key, op in CHECKS.items():
            if key in table:
                with Table(table.take(key, dict)) as check:
                    message = self.board.texts.shared_id(check.take("message", str))
                    item.checks.append(Condition(op, check.take("when", str), message))
        item.refresh_seconds = table.take("refresh_seconds", int, 0)
        item.favorite = table.flag("favorite")
        if item.favorite and (not item.binding or QuestionFlag.CALLBACK in item.flags):
            raise SourceError("only a question with a value and without a callback can be a favorite")


KINDS = {
    "subtitle": (Op.SUBTITLE, ItemReader.subtitle),
    "separator": (Op.SUBTITLE, ItemReader.separator),
    "text": (Op.TEXT, ItemReader.text),
    "link": (Op.REF, ItemReader.link),
    "action": (Op.ACTION, ItemReader.action),
    "poll": (Op.ACTION, ItemReader.poll),
    "reset_button": (Op.RESET_BUTTON, ItemReader.plain),
    "date": (Op.DATE, ItemReader.plain),
    "time": (Op.TIME, ItemReader.plain),
    "one_of": (Op.ONE_OF, ItemReader.one_of),
    "checkbox": (Op.CHECKBOX, ItemReader.checkbox),
    "numeric": (Op.NUMERIC, ItemReader.numeric),
    "ordered_list": (Op.ORDERED_LIST, ItemReader.ordered_list),
    "string": (Op.STRING, ItemReader.string),
    "password": (Op.PASSWORD, ItemReader.characters),
}
