"""Texts in all languages, and the string packages made of them."""

import re
import struct
from collections.abc import Mapping

from .packages import PACKAGE_HEADER_SIZE, PackageType, package
from .source import SourceError

LANGUAGES = ("en-US", "zh-chs", "zh-cht", "es-ES", "de-DE", "ru-RU", "ko-KR", "ja-JP")
ALL_LANGUAGES = "all"
LANGUAGE_NAME_ID = 1

# The conversions of src/base/format.h.
CONVERSION = re.compile(r"%%|%0?(?:\d+|\*)?l?[dixXpcsSagGr]")

# How many forms a noun takes with a count, in each language: "{second|seconds}" (see src/base/count_text.h). Where
# there is one, the text has no groups.
COUNT_FORMS = {"en-US": 2, "es-ES": 2, "de-DE": 2, "ru-RU": 3}
COUNT_GROUP = re.compile(r"\{([^{}]*)\}")

# Header size, offset of the first block, language window, id of the language's name.
PACKAGE_FIELDS = struct.Struct("<II32xH")
BLOCK_END = b"\x00"
BLOCK_UCS2 = b"\x14"
BLOCK_SKIP = b"\x21"

Text = tuple[str, ...]  # one translation for each of LANGUAGES


def read_text(table: Mapping[str, str]) -> Text:
    """Checks and orders a table that has one key for each language, or just the key `all`."""
    if set(table) == {ALL_LANGUAGES}:
        table = dict.fromkeys(LANGUAGES, table[ALL_LANGUAGES])
    if unknown := sorted(set(table) - set(LANGUAGES)):
        raise SourceError(f"unexpected key {', '.join(unknown)}")
    if missing := [language for language in LANGUAGES if language not in table]:
        raise SourceError(f"no translation for {', '.join(missing)}")
    for language in LANGUAGES:
        check_translation(language, table[language], table[LANGUAGES[0]])
    return tuple(table[language] for language in LANGUAGES)


def check_translation(language: str, translation: str, english: str) -> None:
    if not isinstance(translation, str) or (english and not translation):
        raise SourceError(f"no translation for {language}")
    if any(not 0 < ord(character) <= 0xFFFF for character in translation):
        raise SourceError(f"{language} has a character that a UCS-2 string cannot hold")
    forms = COUNT_FORMS.get(language, 1)
    for group in COUNT_GROUP.findall(translation):
        if group.count("|") + 1 != forms:
            needed = "no group" if forms == 1 else f"groups of {forms} forms"
            raise SourceError(f"{language} has the group {{{group}}}, but its nouns take {needed}")
    found, wanted = CONVERSION.findall(translation), CONVERSION.findall(english)
    if found != wanted:
        raise SourceError(f"{language} has the format arguments {found}, but {LANGUAGES[0]} has {wanted}")


def ucs2(text: str) -> bytes:
    return (text + "\0").encode("utf-16-le")


def string_packages(texts: Mapping[int, Text]) -> list[bytes]:
    """One package for each language, from texts by string id."""
    return [
        string_package(language, {string_id: text[position] for string_id, text in texts.items()})
        for position, language in enumerate(LANGUAGES)
    ]


def string_package(language: str, strings: Mapping[int, str]) -> bytes:
    code = language.encode() + b"\0"
    header_size = PACKAGE_HEADER_SIZE + PACKAGE_FIELDS.size + len(code)
    parts = [PACKAGE_FIELDS.pack(header_size, header_size, LANGUAGE_NAME_ID), code]
    next_id = 1
    for string_id, string in sorted(strings.items()):
        if string_id > next_id:
            parts.append(BLOCK_SKIP + struct.pack("<H", string_id - next_id))
        parts.append(BLOCK_UCS2 + ucs2(string))
        next_id = string_id + 1
    return package(PackageType.STRINGS, b"".join(parts) + BLOCK_END)
