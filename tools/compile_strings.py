"""Compiles the program's strings into an HII package list and a header of their ids."""

import argparse
import itertools
import re
from pathlib import Path
from uuid import UUID

from hii.packages import package_list
from hii.source import SourceError, located, read_toml, run, write_if_changed
from hii.strings import Text, read_text, string_packages

PACKAGE_LIST_GUID = UUID("5D1B7C52-6E0A-4F43-9B87-2C41E3A9D6F0")

# Ids below this one are given by hand; the others in the order of the file.
FIRST_ASSIGNED_ID = 1000


def read_strings(source: dict) -> tuple[dict[str, int], dict[int, Text]]:
    """The ids by name, and the texts by id."""
    ids, texts = {}, {}
    assigned_ids = itertools.count(FIRST_ASSIGNED_ID)
    for name, table in source.items():
        with located(name):
            if not re.fullmatch("[A-Z][A-Za-z0-9]*", name) or not isinstance(table, dict):
                raise SourceError("a string is a table with a CamelCase name")
            fixed_id = table.get("id")
            if fixed_id is not None and fixed_id not in range(1, FIRST_ASSIGNED_ID):
                raise SourceError(f"a fixed id lies between 1 and {FIRST_ASSIGNED_ID - 1}")
            if fixed_id in texts:
                raise SourceError(f"id {fixed_id} is taken")
            ids[name] = fixed_id or next(assigned_ids)
            texts[ids[name]] = read_text({key: value for key, value in table.items() if key != "id"})
    return ids, texts


def id_header(ids: dict[str, int]) -> str:
    constants = "".join(f"inline constexpr StringId {name} = {string_id};\n" for name, string_id in ids.items())
    return (
        "// Generated from src/resources/strings.toml.\n"
        '#pragma once\n\n#include "uefi/types.h"\n\n'
        f"namespace tavrel::Str {{\n\n{constants}\n}}  // namespace tavrel::Str\n"
    )


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source", type=Path)
    parser.add_argument("output", type=Path, help="the folder of generated files")
    arguments = parser.parse_args()

    with located(arguments.source):
        ids, texts = read_strings(read_toml(arguments.source))
    write_if_changed(arguments.output / "strings.hpk", package_list(PACKAGE_LIST_GUID, string_packages(texts)))
    write_if_changed(arguments.output / "resources/string_ids.h", id_header(ids))


if __name__ == "__main__":
    run(main)
