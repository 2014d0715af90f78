"""Pictures, put together from SVG elements."""

from collections.abc import Iterator
from contextlib import contextmanager
from dataclasses import dataclass
from enum import Enum, auto
from pathlib import Path
from typing import NamedTuple, Self
from xml.sax.saxutils import escape

from . import palette

ICON_GRID = 24


class Screen(Enum):
    """The two classes of screen."""

    FULL_HD = auto()
    BASIC = auto()

    def pick(self, full_hd, basic):
        return full_hd if self is Screen.FULL_HD else basic

    @property
    def radius(self) -> int:
        """Of buttons and fields. Panels have twice as much."""
        return self.pick(6, 4)


class State(Enum):
    NORMAL = auto()
    HIGHLIGHTED = auto()  # Under the pointer, or with the focus.
    ACTIVE = auto()  # Chosen, or switched on.
    DISABLED = auto()


class Box(NamedTuple):
    x: float
    y: float
    width: float
    height: float

    @property
    def center(self) -> tuple[float, float]:
        return self.x + self.width / 2, self.y + self.height / 2

    def inset(self, x: float, y: float | None = None) -> Self:
        y = x if y is None else y
        return Box(self.x + x, self.y + y, self.width - 2 * x, self.height - 2 * y)


class Canvas:
    """A picture that starts transparent. Further keywords of a shape are SVG attributes: `stroke_width=2`."""

    def __init__(self, width: int, height: int, fill: str | None = None):
        self.width, self.height = width, height
        self.box = Box(0, 0, width, height)
        self.guid: str | None = None
        self.section = 0
        self.colors: int | None = None
        self._elements: list[str] = []
        if fill:
            self.rect(self.box, fill)

    def stored_as(self, guid: str, section: int = 0) -> Self:
        """Fixes the GUID of the picture's file, for one that is known outside this program and may hold several."""
        self.guid, self.section = guid, section
        return self

    def reduced(self, colors: int = 256) -> Self:
        """Gives up shades to make a large opaque picture small."""
        self.colors = colors
        return self

    def raw(self, svg: str) -> Self:
        self._elements.append(svg)
        return self

    def element(self, tag: str, content: str = "", **attributes) -> Self:
        listed = " ".join(f'{key.replace("_", "-")}="{value}"' for key, value in attributes.items() if value is not None)
        return self.raw(f"<{tag} {listed}>{content}</{tag}>")

    @contextmanager
    def moved(self, x: float, y: float, scale: float = 1) -> Iterator[None]:
        """What is drawn within the `with` block is scaled, and then moved."""
        self.raw(f'<g transform="translate({x} {y}) scale({scale})">')
        yield
        self.raw("</g>")

    def rect(self, box: tuple, fill: str = "none", stroke: str | None = None, radius: float = 0, stroke_width: float = 1,
             **attributes) -> Self:
        """The stroke lies inside the box, so it is sharp when the box is on whole pixels."""
        half = stroke_width / 2 if stroke else 0
        return self.element("rect", **Box(*box).inset(half)._asdict(), rx=max(radius - half, 0), fill=fill, stroke=stroke,
                            stroke_width=stroke_width, **attributes)

    def circle(self, center: tuple, radius: float, fill: str = "none", **attributes) -> Self:
        return self.element("circle", cx=center[0], cy=center[1], r=radius, fill=fill, **attributes)

    def path(self, data: str, stroke: str | None = None, fill: str = "none", **attributes) -> Self:
        return self.element("path", d=data, stroke=stroke, fill=fill, stroke_linecap="round", stroke_linejoin="round",
                            **attributes)

    def icon(self, data: str, size: float, color: str = palette.SOFT, center: tuple | None = None, fill: str = "none",
             **attributes) -> Self:
        """A line icon: path data on the 24 x 24 grid of `icons`. Its line grows more slowly than its size."""
        x, y = center or self.box.center
        scale = size / ICON_GRID
        line = min(max(1.65 * scale**0.7, 1.25), 4)
        return self.path(data, color, fill, stroke_width=line / scale,
                         transform=f"translate({x - size / 2} {y - size / 2}) scale({scale})", **attributes)

    def text(self, text: str, baseline: tuple, size: float, color: str = palette.TEXT, weight: int = 400,
             anchor: str = "start", **attributes) -> Self:
        """Only for what is the same in every language: a product's name, a key's, a number."""
        return self.element("text", escape(text), x=baseline[0], y=baseline[1], fill=color, font_family="Roboto",
                            font_size=size, font_weight=weight, text_anchor=anchor, **attributes)

    def gradient(self, *stops: tuple, vertical: bool = False, radial: bool = False) -> str:
        """A paint for `fill` or `stroke`. A stop is (offset from 0 to 1, colour) or (offset, colour, opacity)."""
        name = f"gradient{len(self._elements)}"
        content = "".join(f'<stop offset="{offset}" stop-color="{color}" stop-opacity="{opacity[0] if opacity else 1}"/>'
                          for offset, color, *opacity in stops)
        if radial:
            self.element("radialGradient", content, id=name)
        else:
            self.element("linearGradient", content, id=name, x2=int(not vertical), y2=int(vertical))
        return f"url(#{name})"

    def drawing(self, file: Path, box: tuple | None = None) -> Self:
        """Fits an SVG file into the box. Its root element needs a viewBox, and no size or XML declaration."""
        return self.element("svg", file.read_text(encoding="utf-8"), **Box(*(box or self.box))._asdict())

    def svg(self) -> str:
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}">'
                f'{"".join(self._elements)}</svg>')


@dataclass
class Button:
    """Becomes a `ButtonImages`."""

    normal: Canvas
    highlighted: Canvas
    active: Canvas | None = None

    @classmethod
    def of(cls, draw, active: bool = False) -> Self:
        """From a function that draws a state."""
        return cls(draw(State.NORMAL), draw(State.HIGHLIGHTED), draw(State.ACTIVE) if active else None)
