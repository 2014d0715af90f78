"""The compiler of a board description (docs/resources.md).

`description` reads the sources into the classes of `model`; `forms`, `setup_data`, `defaults` and `headers` each make
one product from them.
"""
