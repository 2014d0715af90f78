"""The schedule of internet access."""

from typing import NamedTuple

from kit import Button, Canvas, Screen, State, icons, palette

NO_ACCESS = icons.RING + "M5.7 5.7l12.6 12.6"


class Tones(NamedTuple):
    top: str
    bottom: str
    edge: str
    lit_top: str
    lit_edge: str


BLUE = Tones("#2389EF", "#2080E2", "#56D7FF", "#10A1CE", "#B7DDED")
RED = Tones("#BD4747", "#BD0404", "#FF1E1E", "#FF0000", "#FFDDDD")


def mark(screen: Screen, width: int, height: int, margin: int = 0) -> Canvas:
    canvas = Canvas(width + margin, height)
    canvas.rect((0, 0, width, height), palette.ACCENT_FILL, radius=screen.radius)
    return canvas.icon(NO_ACCESS, screen.pick(28, 20), palette.TEXT, (width / 2, height / 2))


def button(screen: Screen, tones: Tones) -> Button:
    """The tones only tint the face, so that these wide buttons do not outshine the schedule."""

    def face(state: State) -> Canvas:
        lit = state is State.HIGHLIGHTED
        canvas = Canvas(*screen.pick((630, 64), (330, 45)))
        canvas.rect(canvas.box, palette.PANEL, radius=screen.radius)
        tint = canvas.gradient((0, tones.lit_top if lit else tones.top), (1, tones.bottom), vertical=True)
        return canvas.rect(canvas.box, tint, tones.lit_edge if lit else tones.edge, screen.radius,
                           fill_opacity=0.65 if lit else 0.2, stroke_opacity=1 if lit else 0.4)

    return Button.of(face)


def draw(screen: Screen) -> dict:
    return {
        "GuardelMark": mark(screen, *screen.pick((61, 46), (30, 30))).stored_as(
            screen.pick("1D8F2499-9DA2-4BF2-B828-11B9F8857F91", "2AE09993-5D59-4515-8EA7-9E673A929A9B")),
        "GuardelLegend": mark(screen, *screen.pick((40, 40, 10), (28, 28, 4))).stored_as(
            screen.pick("582259CF-2441-46B1-A158-FCDD7D07DBE4", "1400D0D8-DD45-4727-927C-779A3D913B19")),
        "GuardelOk": button(screen, BLUE),
        "GuardelCancel": button(screen, RED),
    }
