"""The scrollbar, which is the same on every screen. It is translucent, as it stands on pages and in windows."""

from kit import Button, Canvas, State, icons, palette

WIDTH = 19
TILE_HEIGHT = 8
CAP_HEIGHT = 4


def arrow(icon: str, normal: str, highlighted: str) -> Button:
    def draw(state: State) -> Canvas:
        return Canvas(WIDTH, 20).icon(icon, 17, palette.MUTED if state is State.NORMAL else palette.ACCENT)

    return Button(draw(State.NORMAL).stored_as(normal), draw(State.HIGHLIGHTED).stored_as(highlighted))


def bar(width: int, color: str, opacity: float = 1) -> Canvas:
    return Canvas(WIDTH, TILE_HEIGHT).rect(((WIDTH - width) / 2, 0, width, TILE_HEIGHT), color, opacity=opacity)


def cap(top: bool) -> Canvas:
    return Canvas(WIDTH, CAP_HEIGHT).circle((WIDTH / 2, CAP_HEIGHT if top else 0), 3.5, palette.ACCENT)


def draw_once() -> dict:
    return {
        "ScrollUp": arrow(icons.UP, "6D38FFB8-AFA4-47E3-8310-FBA76439765A", "E0C98661-2080-4957-B6DD-BF1AABB41F2E"),
        "ScrollDown": arrow(icons.DOWN, "2B5AFB9C-C324-477E-8985-2908B18A44D3", "5525ECA2-E017-4088-879E-8A75076A5519"),
        "ScrollTrack": bar(5, palette.TEXT, 0.07).stored_as("6AE8EEA7-7272-4C7C-8976-35C36C3C606F"),
        "ScrollThumb": bar(5, palette.TEXT, 0.34).stored_as("F022F3D1-5641-4857-8316-2DDA5A8BB4EE"),
        "ScrollActiveThumb": bar(7, palette.ACCENT).stored_as("1EFEF22D-2960-4AE1-A3D3-4C7688CF4712"),
        "ScrollActiveThumbTop": cap(top=True).stored_as("A95D35F6-3B6D-4970-9B12-27F82D571475"),
        "ScrollActiveThumbBottom": cap(top=False).stored_as("B49B2093-DA82-41A7-BD38-902D7C9EE9DC"),
    }
