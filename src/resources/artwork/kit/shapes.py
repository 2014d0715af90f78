"""Buttons, fields and panels. Each is a new canvas, on which more can be drawn."""

from typing import NamedTuple

from . import palette
from .canvas import Canvas, Screen, State


class Look(NamedTuple):
    fill: str
    edge: str
    icon: str


LOOKS = {
    State.NORMAL: Look(palette.RAISED, palette.EDGE, palette.SOFT),
    State.HIGHLIGHTED: Look(palette.ACCENT_SHADE, palette.ACCENT, palette.ACCENT),
    State.ACTIVE: Look(palette.ACCENT_FILL, palette.ACCENT, palette.TEXT),
    State.DISABLED: Look(palette.PANEL, palette.LINE, palette.DISABLED),
}


def button(screen: Screen, width: int, height: int, state: State, ground: str | None = None) -> Canvas:
    """With the colour of its `ground` it is opaque, and can be drawn over itself any number of times."""
    canvas = Canvas(width, height, ground)
    return canvas.rect(canvas.box, LOOKS[state].fill, LOOKS[state].edge, screen.radius)


def icon_button(screen: Screen, width: int, height: int, icon: str, state: State, ground: str | None = None) -> Canvas:
    """The icon is in the middle of a square button, and at the left of a wide one, whose text the program draws."""
    side = min(width, height)
    x = width / 2 if width < 2 * height else side * 0.6
    return button(screen, width, height, state, ground).icon(icon, 2 * round(side * 0.3), LOOKS[state].icon,
                                                             (round(x), height / 2))


def icon(size: int, data: str, state: State = State.NORMAL) -> Canvas:
    return Canvas(size, size).icon(data, size, LOOKS[state].icon)


def field(screen: Screen, width: int, height: int, state: State = State.NORMAL, ground: str | None = None) -> Canvas:
    """For a value that can be typed or chosen."""
    canvas = Canvas(width, height, ground)
    return canvas.rect(canvas.box, palette.INK, LOOKS[state].edge, screen.radius)


def panel(screen: Screen, width: int, height: int, ground: str | None = None) -> Canvas:
    canvas = Canvas(width, height, ground)
    return add_panel(screen, canvas, canvas.box)


def add_panel(screen: Screen, canvas: Canvas, box: tuple) -> Canvas:
    return canvas.rect(box, palette.PANEL, palette.LINE, 2 * screen.radius)


def add_brand(canvas: Canvas) -> None:
    """In a frame of its own, 86 high, with the mark's left edge at 0."""
    canvas.path("M22 22l20 11.5v23L22 68 2 56.5v-23z", palette.ACCENT, palette.ACCENT_SHADE, stroke_width=2.2)
    canvas.path("M13 38h18M22 38v17", palette.TEXT, stroke_width=3.4)
    canvas.text("TAVREL", (60, 56), 31, weight=500, letter_spacing=7)
    canvas.rect((232, 33, 1, 24), palette.EDGE)
    canvas.text("UEFI", (252, 52), 19, palette.MUTED, letter_spacing=4)
