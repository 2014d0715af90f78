"""The C++ headers through which the board's drivers and the tests know the description."""

from collections.abc import Iterable
from uuid import UUID

from .defaults import DefaultImage
from .layouts import Struct
from .model import Board, Store, StoreKind

NOTICE = "// Generated from the board's description."
BYTES_PER_LINE = 32


def ids_header(board: Board) -> str:
    """The ids of forms, questions and changing texts, and proof that the layouts were read correctly."""
    items = [item for item in board.items if item.name.isidentifier()]
    favorites = ", ".join(str(item.prompt) for item in items if item.favorite)
    parts = [
        f"inline constexpr Guid FormsetGuid = {guid(board.guid)};",
        constants("Form", "uint16_t", ((form.name, form.id) for form in board.forms.values())),
        constants("Question", "uint16_t", ((item.name, item.question_id) for item in items if item.is_question)),
        constants("ValueText", "StringId", ((item.name, item.value_text) for item in items if item.value_text)),
        constants("Message", "StringId", board.messages.items()),
        f"inline constexpr std::initializer_list<StringId> FavoritePrompts = {{{favorites}}};",
        namespace("Stored", (store_name(store) for store in board.stores.values() if store.kind != StoreKind.CACHE)),
        "\n".join(layout_assertions(board)),
    ]
    includes = "".join(f'#include "{path.removeprefix("src/")}"\n' for path in ["base/variable.h", *board.headers])
    body = namespace("tavrel::refboard", (f"\n{part}" for part in parts))
    return f"{NOTICE}\n#pragma once\n\n{includes}\n{body}\n"


def data_definitions(board: Board, packages: bytes, standard: DefaultImage, manufacturing: DefaultImage) -> str:
    """What refboard/forms/products.cpp includes."""
    served = [store for store in board.stores.values() if store.kind in (StoreKind.SETTINGS, StoreKind.SERVED)]
    rows = "".join(f"    {served_store(store, standard)},\n" for store in served)
    parts = [
        NOTICE,
        byte_array("PackageListBytes", packages),
        byte_array("StandardDefaultsBytes", standard.data),
        byte_array("ManufacturingDefaultsBytes", manufacturing.data),
        f"constexpr ServedStore ServedStoreRows[] = {{\n{rows}}};\n",
    ]
    return "\n".join(parts)


def namespace(name: str, lines: Iterable[str]) -> str:
    return "\n".join([f"namespace {name} {{", *lines, f"}}  // namespace {name}"])


def constants(group: str, type_name: str, values: Iterable[tuple[str, int]]) -> str:
    return namespace(group, (f"inline constexpr {type_name} {name} = {value:#06x};" for name, value in values))


def guid(value: UUID) -> str:
    return f'"{str(value).upper()}"_guid'


def store_name(store: Store) -> str:
    return f'inline constexpr VariableName {store.name}{{u"{store.name}", {guid(store.guid)}}};'


def served_store(store: Store, standard: DefaultImage) -> str:
    offset = standard.value_offsets.get(store.name)
    initial = "" if offset is None else f"StandardDefaultsBytes + {offset}, {store.layout.size}"
    return f"{{Stored::{store.name}, {store.attributes}, {store.layout.size}, {{{initial}}}}}"


def layout_assertions(board: Board) -> Iterable[str]:
    for name, layout in board.layouts.types.items():
        if isinstance(layout, Struct):
            yield f"static_assert(sizeof({name}) == {layout.size});"
            yield from (f"static_assert(offsetof({name}, {key}) == {at.offset});" for key, at in layout.members.items())


def byte_array(name: str, data: bytes) -> str:
    lines = (data[start : start + BYTES_PER_LINE] for start in range(0, len(data), BYTES_PER_LINE))
    rows = "".join(",".join(map(str, line)) + ",\n" for line in lines)
    return f"alignas(8) constexpr uint8_t {name}[] = {{\n{rows}}};"
