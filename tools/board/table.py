"""A TOML table whose keys are checked as they are read."""

from enum import Enum
from typing import Any
from uuid import UUID

from hii.source import SourceError

REQUIRED: Any = object()


class Table:
    """Use it in a `with` statement: a key that nobody has taken by its end is a mistake."""

    def __init__(self, source: object) -> None:
        if not isinstance(source, dict):
            raise SourceError("a table is expected")
        self.left = dict(source)

    def __enter__(self) -> "Table":
        return self

    def __exit__(self, failure: type | None, *_: object) -> None:
        if self.left and not failure:
            raise SourceError(f"unexpected key {', '.join(self.left)}")

    def __contains__(self, key: str) -> bool:
        return key in self.left

    def take(self, key: str, kind: Any, default: Any = REQUIRED) -> Any:
        if key not in self.left:
            if default is REQUIRED:
                raise SourceError(f"{key} is missing")
            return default
        value = self.left.pop(key)
        try:
            return convert(value, kind)
        except (KeyError, ValueError):
            raise SourceError(f"{key} cannot be {value!r}") from None

    def flag(self, key: str) -> bool:
        return self.take(key, bool, False)

    def take_tables(self) -> dict[str, dict]:
        return {key: self.left.pop(key) for key, value in list(self.left.items()) if isinstance(value, dict)}


def convert(value: object, kind: Any) -> Any:
    if kind is UUID:
        return UUID(str(value))
    if isinstance(kind, type) and issubclass(kind, Enum):
        return kind[str(value).upper()]
    if not isinstance(value, kind):
        raise ValueError
    return value
