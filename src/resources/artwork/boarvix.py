"""The board browser: the board, its close-ups, what can be plugged in, and where each hot spot lies."""

from boarvix import board, close_ups, devices, layout


def draw_once() -> dict:
    """The pictures have the same size on every screen."""
    pictures = {"Board": board.draw().stored_as("325F55E5-F7CC-4FC8-AECF-666C6F20363D")} | close_ups.draw() | devices.draw()
    areas = {f"{name}Area": box for name, box in layout.AREAS.items()}
    return {f"Boarvix{name}": artwork for name, artwork in (pictures | areas).items()}
