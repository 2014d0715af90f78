"""The board's texts: they get their string ids as the forms come to use them."""

from collections.abc import Mapping

from hii.source import SourceError, located
from hii.strings import ALL_LANGUAGES, Text, read_text

LITERAL_MARK = "="


class Texts:
    def __init__(self) -> None:
        self.by_id: dict[int, Text] = {}
        self._by_name: dict[str, Text] = {}
        self._shared_ids: dict[tuple[str, str], int] = {}
        self._used: set[str] = set()

    def read(self, source: Mapping[str, dict]) -> None:
        for name, table in source.items():
            with located(name):
                if name in self._by_name:
                    raise SourceError("another file has a text of this name")
                self._by_name[name] = read_text(table)

    def new_id(self, name: str, prefix: str = "") -> int:
        """The next id, for the text of that name; "=DDR4" stands for itself in all languages."""
        if name.startswith(LITERAL_MARK):
            text = read_text({ALL_LANGUAGES: name.removeprefix(LITERAL_MARK)})
        elif name in self._by_name:
            text = self._by_name[name]
        else:
            raise SourceError(f"no text {name}")
        self._used.add(name)
        string_id = len(self.by_id) + 1
        self.by_id[string_id] = tuple(prefix + translation for translation in text)
        return string_id

    def shared_id(self, name: str, prefix: str = "") -> int:
        if (name, prefix) not in self._shared_ids:
            self._shared_ids[name, prefix] = self.new_id(name, prefix)
        return self._shared_ids[name, prefix]

    def unused(self) -> list[str]:
        return [name for name in self._by_name if name not in self._used]
