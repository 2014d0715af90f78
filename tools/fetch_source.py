"""Prints the folder that holds a Debian source package, which is fetched into build/cache the first time."""

import argparse

import debian


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("package")
    package = parser.parse_args().package
    print(debian.cached(package, lambda folder: debian.unpack_source(package, folder)) / "source")


if __name__ == "__main__":
    main()
