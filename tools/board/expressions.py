"""Conditions, written like Python expressions, as IFR opcodes.

An operand is a number, the name of a question, or the path of a field (`Setup.Board.FastBoot`). The right side of a
comparison may name one of the left side's values: `PasswordCheck in (SetupOnly, EveryBoot)`.
"""

import ast
from collections.abc import Callable

from hii.ifr import Op, expression, opcode, words
from hii.source import SourceError, located

from .model import Item

OPERATORS = {
    ast.And: Op.AND,
    ast.Or: Op.OR,
    ast.Eq: Op.EQUAL,
    ast.NotEq: Op.NOT_EQUAL,
    ast.Gt: Op.GREATER_THAN,
    ast.GtE: Op.GREATER_EQUAL,
    ast.Lt: Op.LESS_THAN,
    ast.LtE: Op.LESS_EQUAL,
    ast.BitAnd: Op.BITWISE_AND,
    ast.BitOr: Op.BITWISE_OR,
    ast.LShift: Op.SHIFT_LEFT,
    ast.RShift: Op.SHIFT_RIGHT,
    ast.Add: Op.ADD,
    ast.Sub: Op.SUBTRACT,
    ast.Mult: Op.MULTIPLY,
    ast.Div: Op.DIVIDE,
    ast.Mod: Op.MODULO,
}
TRUTH_VALUES = {"true": Op.TRUE, "false": Op.FALSE}
NOT = opcode(Op.NOT)
SHORT_VALUES = range(0x10000)


def compile_condition(source: str, find_question: Callable[[str], Item]) -> bytes:
    with located(repr(source)):
        try:
            tree = ast.parse(f"({source})", mode="eval").body
        except SyntaxError as error:
            raise SourceError(error.msg) from None
        return expression(Compiler(find_question).truth(tree))


class Compiler:
    """Each method gives the postfix opcodes of one node."""

    def __init__(self, find_question: Callable[[str], Item]) -> None:
        self.find_question = find_question

    def truth(self, node: ast.expr) -> list[bytes]:
        match node:
            case ast.Name(name) if name in TRUTH_VALUES:
                return [opcode(TRUTH_VALUES[name])]
            case ast.UnaryOp(ast.Not(), operand):
                return self.truth(operand) + [NOT]
            case ast.BoolOp(operator, [first, *others]):
                join = [opcode(OPERATORS[type(operator)])]
                return sum((self.truth(other) + join for other in others), self.truth(first))
            case ast.Compare(left, [ast.NotEq()], [right]):
                return self.comparison(left, ast.Eq(), right) + [NOT]
            case ast.Compare(left, [ast.NotIn()], [right]):
                return self.comparison(left, ast.In(), right) + [NOT]
            case ast.Compare(left, [operator], [right]):
                return self.comparison(left, operator, right)
        raise SourceError(f"{ast.unparse(node)} is not a single comparison, nor made of them")

    def comparison(self, left: ast.expr, operator: ast.cmpop, right: ast.expr) -> list[bytes]:
        question = self.question(left)
        names = question.value_names if question else {}
        if isinstance(operator, ast.In):
            values = [constant(element, names) for element in getattr(right, "elts", [])]
            if not question or not values or not all(value is not None and value in SHORT_VALUES for value in values):
                raise SourceError("`in` stands between a question and a list of 16-bit values")
            return [opcode(Op.EQ_ID_LIST, words(question.question_id, len(values), *values))]
        value = constant(right, names)
        if question and isinstance(operator, ast.Eq):
            if value is not None and value in SHORT_VALUES:
                return [opcode(Op.EQ_ID_VAL, words(question.question_id, value))]
            if value is None and (other := self.question(right)):
                return [opcode(Op.EQ_ID_ID, words(question.question_id, other.question_id))]
        return self.operation(left, operator, right if value is None else ast.Constant(value))

    def number(self, node: ast.expr) -> list[bytes]:
        if question := self.question(node):
            return [opcode(Op.QUESTION_REF1, words(question.question_id))]
        match node:
            case ast.Constant(int(value)):
                return [opcode(Op.UINT64, value.to_bytes(8, "little"))]
            case ast.BinOp(left, operator, right):
                return self.operation(left, operator, right)
        raise SourceError(f"{ast.unparse(node)} is not an unsigned number")

    def operation(self, left: ast.expr, operator: ast.AST, right: ast.expr) -> list[bytes]:
        if type(operator) not in OPERATORS:
            raise SourceError(f"forms have no operator {type(operator).__name__}")
        return self.number(left) + self.number(right) + [opcode(OPERATORS[type(operator)])]

    def question(self, node: ast.expr) -> Item | None:
        is_name = isinstance(node, ast.Name | ast.Attribute | ast.Subscript)
        return self.find_question(ast.unparse(node)) if is_name else None


def constant(node: ast.expr, names: dict[str, int]) -> int | None:
    match node:
        case ast.Constant(int(value)):
            return value
        case ast.Name(name):
            return names.get(name)
    return None
