"""From names of keys to QEMU's key codes, on a US keyboard."""

ALIASES = {"enter": "ret", "\n": "ret", "space": "spc", " ": "spc", "pageup": "pgup", "pagedown": "pgdn"}
PUNCTUATION = {
    "`~": "grave_accent", "-_": "minus", "=+": "equal", "[{": "bracket_left", "]}": "bracket_right",
    "\\|": "backslash", ";:": "semicolon", "'\"": "apostrophe", ",<": "comma", ".>": "dot", "/?": "slash",
}
PLAIN = ALIASES | {pair[0]: code for pair, code in PUNCTUATION.items()}
SHIFTED = (dict(zip("!@#$%^&*()", "1234567890")) | {pair[1]: code for pair, code in PUNCTUATION.items()}
           | {letter.upper(): letter for letter in "abcdefghijklmnopqrstuvwxyz"})


def key_codes(key: str) -> list[str]:
    """A key is a character ("A", "+"), a name ("f2", "delete", "enter", "up") or a chord ("ctrl-alt-f1")."""
    if key in SHIFTED:
        return ["shift", SHIFTED[key]]
    return [PLAIN.get(name, name) for name in (key.split("-") if len(key) > 1 else [key])]
