"""Makes the sign-on section (src/protocols/sign_on.h) from a text file of two ASCII lines."""

import argparse
import sys
from pathlib import Path

HEADER = b"$SGN$\2\0\0"


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("text", type=Path)
    parser.add_argument("output", type=Path)
    options = parser.parse_args()
    lines = options.text.read_bytes().splitlines()
    if len(lines) != 2 or not all(line.isascii() for line in lines):
        sys.exit(f"{options.text}: two lines of ASCII are expected")
    options.output.write_bytes(HEADER + b"".join(line + b"\0" for line in lines))


if __name__ == "__main__":
    main()
