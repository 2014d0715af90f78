"""Learns the variables' layouts from the C++ headers that declare them, so that they are written down only once.

It understands `enum class`, `using`, structs without padding, fixed-width integers and `std::array`. The generated
header asserts every offset that was worked out here, so a misreading fails the build.
"""

import re
from dataclasses import dataclass, field

from hii.source import SourceError

COMMENT_OR_ATTRIBUTE = re.compile(r"//.*|\[\[.*?\]\]")
ENUM = re.compile(r"enum class (\w+)\s*:\s*(\w+)\s*\{(.*?)\};", re.DOTALL)
ALIAS = re.compile(r"using (\w+) = (.+);")
STRUCT = re.compile(r"^struct\s+(\w+)\s*\{(.*?)^\};", re.DOTALL | re.MULTILINE)
MEMBER = re.compile(r"^  ([\w:]+(?:<.+>)?) (\w+);", re.MULTILINE)
ARRAY = re.compile(r"std::array<(.+),\s*(\d+)>")
PATH_STEP = re.compile(r"\.(\w+)|\[(\d+)\]|(.)")


@dataclass(frozen=True)
class Integer:
    size: int
    signed: bool = False
    names: dict[str, int] = field(default_factory=dict)  # of an enumeration's values

    def encode(self, value: object) -> bytes:
        number = self.names.get(value) if isinstance(value, str) else value
        try:
            return number.to_bytes(self.size, "little", signed=self.signed)
        except (AttributeError, OverflowError):
            raise SourceError(f"{value!r} is not a value of this field") from None


@dataclass(frozen=True)
class Array:
    element: "Type"
    count: int

    @property
    def size(self) -> int:
        return self.element.size * self.count

    def encode(self, values: object) -> bytes:
        """A text keeps room for its terminator; a list must fill the array."""
        if isinstance(values, str):
            values = [ord(character) for character in values.ljust(self.count - 1, "\0") + "\0"]
        if not isinstance(values, list) or len(values) != self.count:
            raise SourceError(f"this field has {self.count} elements")
        return b"".join(self.element.encode(value) for value in values)


@dataclass(frozen=True)
class Struct:
    size: int
    members: dict[str, "Field"]

    def encode(self, values: object) -> bytes:
        """Members that `values` leaves out are zero."""
        if not isinstance(values, dict):
            raise SourceError(f"this field has the members {', '.join(self.members)}")
        image = bytearray(self.size)
        for name, value in values.items():
            self.member(name).write(image, value)
        return bytes(image)

    def member(self, name: str) -> "Field":
        if name not in self.members:
            raise SourceError(f"no member {name}")
        return self.members[name]

    def overlaid(self, name: str, contents: "Type") -> "Struct":
        """With a reserved member given a layout of its own."""
        reserved = self.member(name)
        if contents.size > reserved.type.size:
            raise SourceError(f"{name} has room for only {reserved.type.size} bytes")
        return Struct(self.size, self.members | {name: Field(reserved.offset, contents)})


Type = Integer | Array | Struct


@dataclass(frozen=True)
class Field:
    offset: int
    type: Type

    def write(self, image: bytearray, value: object) -> None:
        image[self.offset : self.offset + self.type.size] = self.type.encode(value)

    def follow(self, path: str) -> "Field":
        """The field that a path such as ".Timings.Secondary[2]" leads to."""
        offset, current = self.offset, self.type
        for name, index, _ in PATH_STEP.findall(path):
            if name and isinstance(current, Struct):
                step = current.member(name)
            elif index and isinstance(current, Array) and int(index) < current.count:
                step = Field(int(index) * current.element.size, current.element)
            else:
                raise SourceError(f"no field {path}")
            offset, current = offset + step.offset, step.type
        return Field(offset, current)


class Layouts:
    """The types of all headers read so far, by name."""

    def __init__(self) -> None:
        self.types: dict[str, Type] = {"char16_t": Integer(2)}
        for size in (1, 2, 4, 8):
            self.types[f"uint{8 * size}_t"] = Integer(size)
            self.types[f"int{8 * size}_t"] = Integer(size, signed=True)

    def read_header(self, text: str) -> None:
        text = COMMENT_OR_ATTRIBUTE.sub("", text)
        for name, base, body in ENUM.findall(text):
            self.types[name] = Integer(self.find(base).size, names=read_enumerators(body))
        for name, meaning in ALIAS.findall(text):
            self.types[name] = self.find(meaning)
        for name, body in STRUCT.findall(text):
            members, size = {}, 0
            for type_name, member in MEMBER.findall(body):
                members[member] = Field(size, self.find(type_name))
                size += members[member].type.size
            self.types[name] = Struct(size, members)

    def find(self, name: str) -> Type:
        if array := ARRAY.fullmatch(name):
            return Array(self.find(array[1]), int(array[2]))
        try:
            return self.types[name.rpartition("::")[2]]
        except KeyError:
            raise SourceError(f"unknown type {name}") from None


def read_enumerators(body: str) -> dict[str, int]:
    values, value = {}, -1
    for name, given in re.findall(r"(\w+)(?:\s*=\s*(\w+))?", body):
        value = values[name] = int(given, 0) if given else value + 1
    return values
