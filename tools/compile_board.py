"""Compiles a board's description into its HII packages, its setup data section, its default images and headers."""

import argparse
from pathlib import Path

from board.defaults import build_default_image
from board.description import read_description
from board.forms import build_forms
from board.headers import data_definitions, ids_header
from board.setup_data import build_section
from hii.packages import package_list
from hii.source import run, write_if_changed
from hii.strings import string_packages

PROJECT = Path(__file__).resolve().parent.parent


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("description", type=Path, help="the folder that holds board.toml")
    parser.add_argument("output", type=Path, help="the folder of generated files")
    arguments = parser.parse_args()

    board = read_description(arguments.description, PROJECT)
    forms = build_forms(board)
    packages = package_list(board.guid, [forms.data, *string_packages(board.texts.by_id)])
    standard, manufacturing = (build_default_image(board, manufacturing) for manufacturing in (False, True))
    products = {
        "setup_data.bin": build_section(board, forms),
        "board_forms.hpk": packages,
        "refboard/form_ids.h": ids_header(board),
        "refboard/form_data.inc": data_definitions(board, packages, standard, manufacturing),
    }
    for name, contents in products.items():
        write_if_changed(arguments.output / name, contents)


if __name__ == "__main__":
    run(main)
