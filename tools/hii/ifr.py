"""Opcodes of the internal forms representation (src/uefi/ifr.h), as far as our forms use them."""

import struct
from enum import IntEnum, IntFlag
from uuid import UUID

from .source import SourceError

HEADER_SIZE = 2
SCOPE_BIT = 0x80
MAXIMUM_LENGTH = 0x7F

NO_STORE = 0
NO_OFFSET = 0xFFFF
CLOCK_STORAGE = 0x10

SETUP_CLASS_GUID = UUID("93039971-8545-4B04-B45E-32EB8326040E")


class Op(IntEnum):
    FORM = 0x01
    SUBTITLE = 0x02
    TEXT = 0x03
    ONE_OF = 0x05
    CHECKBOX = 0x06
    NUMERIC = 0x07
    PASSWORD = 0x08
    ONE_OF_OPTION = 0x09
    SUPPRESS_IF = 0x0A
    ACTION = 0x0C
    RESET_BUTTON = 0x0D
    FORM_SET = 0x0E
    REF = 0x0F
    NO_SUBMIT_IF = 0x10
    INCONSISTENT_IF = 0x11
    EQ_ID_VAL = 0x12
    EQ_ID_ID = 0x13
    EQ_ID_LIST = 0x14
    AND = 0x15
    OR = 0x16
    NOT = 0x17
    GRAY_OUT_IF = 0x19
    DATE = 0x1A
    TIME = 0x1B
    STRING = 0x1C
    REFRESH = 0x1D
    DISABLE_IF = 0x1E
    ORDERED_LIST = 0x23
    VARSTORE = 0x24
    VARSTORE_EFI = 0x26
    END = 0x29
    EQUAL = 0x2F
    NOT_EQUAL = 0x30
    GREATER_THAN = 0x31
    GREATER_EQUAL = 0x32
    LESS_THAN = 0x33
    LESS_EQUAL = 0x34
    BITWISE_AND = 0x35
    BITWISE_OR = 0x36
    SHIFT_LEFT = 0x38
    SHIFT_RIGHT = 0x39
    ADD = 0x3A
    SUBTRACT = 0x3B
    MULTIPLY = 0x3C
    DIVIDE = 0x3D
    MODULO = 0x3E
    QUESTION_REF1 = 0x40
    UINT64 = 0x45
    TRUE = 0x46
    FALSE = 0x47
    DEFAULT = 0x5B
    DEFAULT_STORE = 0x5C
    GUID = 0x5F


class ValueType(IntEnum):
    UINT8 = 0
    UINT16 = 1
    UINT32 = 2
    UINT64 = 3
    BOOLEAN = 4
    BUFFER = 11

    @classmethod
    def of_width(cls, width: int) -> "ValueType":
        return cls(width.bit_length() - 1)


class QuestionFlag(IntFlag):
    READ_ONLY = 0x01
    CALLBACK = 0x04
    RESET_REQUIRED = 0x10


class CheckboxFlag(IntFlag):
    STANDARD_DEFAULT = 0x01
    MANUFACTURING_DEFAULT = 0x02


class OptionFlag(IntFlag):
    STANDARD_DEFAULT = 0x10
    MANUFACTURING_DEFAULT = 0x20


class NumberDisplay(IntEnum):
    SIGNED = 0x00
    UNSIGNED = 0x10
    HEXADECIMAL = 0x20


class Classification(IntEnum):
    CLASS = 3
    SUBCLASS = 4


def words(*values: int) -> bytes:
    return struct.pack(f"<{len(values)}H", *values)


def opcode(code: Op, fields: bytes = b"") -> bytes:
    length = HEADER_SIZE + len(fields)
    if length > MAXIMUM_LENGTH:
        raise SourceError(f"too much for one {code.name} opcode")
    return bytes([code, length]) + fields


def opening(plain: bytes) -> bytes:
    """The same opcode, opening a scope."""
    return bytes([plain[0], plain[1] | SCOPE_BIT]) + plain[HEADER_SIZE:]


END = opcode(Op.END)


def scope(first: bytes, contents: bytes) -> bytes:
    return opening(first) + contents + END


def expression(opcodes: list[bytes]) -> bytes:
    """Several opcodes are held together by a scope that the first one opens."""
    first, *others = opcodes
    return scope(first, b"".join(others)) if others else first
