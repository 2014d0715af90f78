"""The quick boot picker, turned on in the stored settings and recognised on the screen."""

from uuid import UUID

from vm import setup
from vm.boot_options import option_path
from vm.state import State

BOARD_VENDOR = UUID("8F132913-6907-4192-A227-6CBCD7A50E6C")
PICKER_SELECTION = (0x0E, 0x33, 0x3D)
PICKER_TILE = 197


def turn_on_the_picker(state: State, favorite: bytes, name: str = "Linux") -> None:
    """With one favourite, the default, and no countdown."""
    stored = bytearray(state.variables.get("Setup", setup.SETUP_GUID))
    for field, value in ("BootPicker", 1), ("BootPickerCountdown", 0):
        stored[setup.offset(field)] = value
    state.variables.set("Setup", bytes(stored), setup.SETUP_GUID)
    wide = name.encode("utf-16-le").ljust(64, b"\0")
    state.variables.set("NrvOP00", b"\1\3\1\0" + wide + option_path(favorite) + bytes(37), BOARD_VENDOR)


def shows_the_picker(screen) -> bool:
    """On its one tile."""
    pixel = screen.getpixel(((screen.width - PICKER_TILE) // 2 + 20, 270))
    return all(0 <= shown - wanted < 16 for shown, wanted in zip(pixel, PICKER_SELECTION))
