"""What the resource compilers share: reading their sources, complaining about them, and writing their products."""

import sys
import tomllib
from collections.abc import Callable, Iterator
from contextlib import contextmanager
from pathlib import Path


class SourceError(Exception):
    """A mistake in a source file, worded for the person who made it."""


@contextmanager
def located(place: object) -> Iterator[None]:
    """Puts `place` in front of the complaints raised inside."""
    try:
        yield
    except SourceError as error:
        raise SourceError(f"{place}: {error}") from None


def read_toml(path: Path) -> dict:
    try:
        return tomllib.loads(path.read_text(encoding="utf-8"))
    except (OSError, tomllib.TOMLDecodeError) as error:
        raise SourceError(error) from None


def write_if_changed(path: Path, contents: bytes | str) -> None:
    """Leaves an up-to-date file alone, so that nothing that depends on it is built again."""
    data = contents.encode() if isinstance(contents, str) else contents
    if not path.exists() or path.read_bytes() != data:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def run(compiler: Callable[[], None]) -> None:
    try:
        compiler()
    except SourceError as error:
        sys.exit(f"error: {error}")
