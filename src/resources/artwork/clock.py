"""The date and time picker."""

from kit import Button, Canvas, Screen, State, icons, palette, shapes


def face(screen: Screen) -> Canvas:
    """Light, since the hands are black. Its size is odd, so that its centre is the middle of a pixel."""
    size = screen.pick(191, 125)
    canvas = Canvas(size, size)
    x, y = center = canvas.box.center
    rim = screen.pick(4, 3)
    radius = size / 2 - rim / 2 - 0.5
    canvas.circle(center, radius, canvas.gradient((0, "#F7FAFC"), (1, "#CBD6DD"), vertical=True),
                  stroke=palette.ACCENT_FILL, stroke_width=rim)
    for minute in range(60):
        hour = minute % 5 == 0
        canvas.path(f"M{x} {y - radius * 0.91}v{radius * (0.11 if hour else 0.035)}",
                    palette.RAISED if hour else palette.MUTED, stroke_width=screen.pick(2.4, 1.6) if hour else 1,
                    transform=f"rotate({6 * minute} {x} {y})")
    return canvas.circle(center, 5.5, "#000000").circle(center, 2, palette.ACCENT)


def arrow(screen: Screen, size: tuple[int, int], icon: str) -> Button:
    def draw_state(state: State) -> Canvas:
        return shapes.button(screen, *size, state).icon(icon, screen.pick(18, 13), shapes.LOOKS[state].icon)

    return Button.of(draw_state)


def draw(screen: Screen) -> dict:
    turn = screen.pick((27, 27), (17, 17))
    step = screen.pick((47, 19), (25, 14))
    return {
        "ClockFace": face(screen),
        "ClockPreviousMonth": arrow(screen, turn, icons.LEFT),
        "ClockNextMonth": arrow(screen, turn, icons.RIGHT),
        "ClockUp": arrow(screen, step, icons.UP),
        "ClockDown": arrow(screen, step, icons.DOWN),
    }
