"""Makes the forms of foreign_forms.efi, a driver that stands in for another maker's: form sets that break the rules
as a careless option ROM might, two form sets that share one package list, and links back up and to the page on
show, and a check on a question of another form; one list after the other in the output."""

import argparse
import struct
from pathlib import Path
from uuid import UUID

from hii.ifr import Op, opcode, scope, words
from hii.packages import PackageType, package, package_list
from hii.source import write_if_changed
from hii.strings import string_package

# Opcodes that the board's own forms do not use.
STRING_REF1 = 0x4E
LENGTH = 0x56
CATENATE = 0x5E

# The variables of the form sets, under one vendor. The driver makes those that have a first value.
VENDOR = UUID("C7E1A9D2-4B36-4F50-8E1D-3A9B56F20C47")
ATTRIBUTES = 7  # non-volatile, and reachable at boot time and at run time

TITLE, SETTING, COMPLAINT, MORE, SELF, BACK, OTHER = 2, 3, 4, 5, 6, 7, 8

FORMLESS = "0F3B7C52-E8A1-4D96-B2C0-7A5E1D94F368"


def form_set(guid: str, contents: bytes, title: int = TITLE) -> bytes:
    return scope(opcode(Op.FORM_SET, UUID(guid).bytes_le + words(title, title) + bytes([0])), contents)


def efi_store(store: int, name: str, size: int) -> bytes:
    return opcode(Op.VARSTORE_EFI, words(store) + VENDOR.bytes_le + struct.pack("<IH", ATTRIBUTES, size) + name.encode() + b"\0")


def form(contents: bytes, form_id: int = 1) -> bytes:
    return scope(opcode(Op.FORM, words(form_id, TITLE)), contents)


def link(prompt: int, form_id: int, guid: str | None = None) -> bytes:
    """To a form of the same form set, or by the form set's GUID."""
    fields = words(prompt, prompt, 0, 0, 0) + bytes([0]) + words(form_id)
    return opcode(Op.REF, fields + (words(0) + UUID(guid).bytes_le if guid else b""))


def checkbox(question: int, store: int, offset: int, prompt: int = SETTING) -> bytes:
    return opcode(Op.CHECKBOX, words(prompt, 0, question, store, offset) + bytes([0, 0]))


def text(prompt: int) -> bytes:
    return opcode(Op.TEXT, words(prompt, prompt, 0))


def number(value: int) -> bytes:
    return opcode(Op.UINT64, struct.pack("<Q", value))


def check(kind: Op, expression: list[bytes]) -> bytes:
    return scope(opcode(kind, words(COMPLAINT)), b"".join(expression))


def forms_list(guid: str, forms: bytes, strings: dict[int, str]) -> bytes:
    packages = [string_package("en-US", strings), package(PackageType.FORMS, form_set(guid, forms))]
    return package_list(UUID(guid), packages)


def trap() -> bytes:
    """A check that no value can pass, on a question that nobody has changed: 1 << 200 == 0."""
    always = [number(1), number(200), opcode(Op.SHIFT_LEFT), number(0), opcode(Op.EQUAL)]
    question = scope(checkbox(1, 1, 0), check(Op.INCONSISTENT_IF, always))
    forms = efi_store(1, "TrapCard", 1) + form(question + text(MORE))
    return forms_list("3D8E5B14-96A2-4C7F-B1E0-57C9D4A2F863", forms,
                      {TITLE: "Trap Card", SETTING: "Wake on LAN", COMPLAINT: "The card is never consistent",
                       MORE: "Nothing here needs to be set"})


def blocker() -> bytes:
    """A no-submit check that always fires."""
    question = scope(checkbox(1, 1, 0), check(Op.NO_SUBMIT_IF, [opcode(Op.TRUE)]))
    forms = efi_store(1, "BlockCard", 1) + form(question)
    return forms_list("8F2C6A31-0D57-4E9B-A3C4-E1B7508D96F2", forms,
                      {TITLE: "Blocking Card", SETTING: "Boot from Card", COMPLAINT: "The card refuses every save"})


def overlong() -> bytes:
    """Questions past the end of their stores: one declared 64 bytes, which holds 4, and one declared with none."""
    questions = checkbox(1, 1, 100) + checkbox(2, 2, 0, MORE)
    forms = efi_store(1, "LongCard", 64) + efi_store(2, "EmptyCard", 0) + form(questions)
    return forms_list("B4D19E7C-2A63-4F08-9C5E-0F8A3D7B61E4", forms,
                      {TITLE: "Long Card", SETTING: "Far Setting", MORE: "Setting Without Room"})


def long_text() -> bytes:
    """Its one string is 60,000 characters long, and its expressions double it, and double that again."""
    copies = [opcode(STRING_REF1, words(TITLE))]
    for _ in range(3):
        copies = copies + copies + [opcode(CATENATE)]
    empty = [*copies, opcode(LENGTH), number(0), opcode(Op.EQUAL)]
    hidden = scope(opcode(Op.SUPPRESS_IF), b"".join(empty) + checkbox(1, 1, 0, TITLE))
    forms = efi_store(1, "TextCard", 1) + form(text(TITLE) + hidden)
    return forms_list("E2A5C873-61F9-4B1D-8D07-C3F6B9A40E25", forms, {TITLE: "W" * 60000})


def formless() -> bytes:
    """A form set without a form, which setup can only leave out."""
    return forms_list(FORMLESS, efi_store(1, "TextCard", 1), {TITLE: "Formless Card"})


def twins() -> bytes:
    """Two form sets in one forms package, each with a setting of the one store."""
    first = form_set("A6C3E2D1-5B84-4F97-8E0A-1D2C3B4A5F60", efi_store(1, "TwinCard", 2) + form(checkbox(1, 1, 0)))
    second = form_set("B7D4F3E2-6C95-4A08-9F1B-2E3D4C5B6A71",
                      efi_store(1, "TwinCard", 2) + form(checkbox(1, 1, 1, MORE)), COMPLAINT)
    strings = {TITLE: "First Twin Card", SETTING: "Wake on LAN", COMPLAINT: "Second Twin Card", MORE: "Boot from Card"}
    packages = [string_package("en-US", strings), package(PackageType.FORMS, first + second)]
    return package_list(UUID("A6C3E2D1-5B84-4F97-8E0A-1D2C3B4A5F60"), packages)


def linked() -> bytes:
    """A first form with a setting, a link to itself and one to a second form, whose check always fires and which
    links back up."""
    guid = "C8E5A4F3-7DA6-4B19-A02C-3F4E5D6C7B82"
    always = [number(1), number(200), opcode(Op.SHIFT_LEFT), number(0), opcode(Op.EQUAL)]
    top = form(checkbox(1, 1, 0) + link(SELF, 1, guid) + link(MORE, 2))
    below = form(scope(checkbox(2, 1, 1, OTHER), check(Op.INCONSISTENT_IF, always)) + link(BACK, 1, guid), 2)
    strings = {TITLE: "Linked Card", SETTING: "Wake on LAN", COMPLAINT: "The card is never consistent",
               MORE: "More Settings", SELF: "This Page", BACK: "Back to the Card", OTHER: "Boot from Card"}
    return forms_list(guid, efi_store(1, "LinkedCard", 2) + top + below, strings)


def paired() -> bytes:
    """A first form whose setting may not be on with the setting of the second form, to which it links."""
    guid = "D9F6B5A4-8EB7-4C2A-B13D-4A5F6E7D8C93"
    both = [opcode(Op.EQ_ID_VAL, words(2, 1))]
    top = form(scope(checkbox(1, 1, 0), check(Op.INCONSISTENT_IF, both)) + link(MORE, 2))
    below = form(checkbox(2, 1, 1, OTHER), 2)
    strings = {TITLE: "Paired Card", SETTING: "Wake on LAN", COMPLAINT: "Wake on LAN needs Boot from Card off",
               MORE: "More Settings", OTHER: "Boot from Card"}
    return forms_list(guid, efi_store(1, "PairedCard", 2) + top + below, strings)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("output", type=Path)
    arguments = parser.parse_args()
    write_if_changed(arguments.output, trap() + blocker() + overlong() + long_text() + formless() + twins() + linked() + paired())


if __name__ == "__main__":
    main()
