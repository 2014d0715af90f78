"""The page of memory timings, which is the same on every screen. src/board/memtuna/table.cpp has the same measures."""

from kit import Box, Button, Canvas, Screen, State, icons, palette, shapes

CELL_WIDTH, CELL_HEIGHT = 90, 28
LEFT, TOP, HEADER_TOP = 78, 208, 180
GROUPS, ROWS = 5, 11
RADIUS = Screen.BASIC.radius


def add_module(canvas: Canvas) -> None:
    """A memory module, 104 x 34."""
    canvas.path("M1.5 1.5h101v31H58v-5h-4v5H1.5z", palette.EDGE, palette.PANEL)
    for chip in range(6):
        canvas.rect((8 + chip * 15 + (2 if chip > 2 else 0), 7, 11, 14), palette.RAISED, palette.EDGE, 1)
    for x in (*range(6, 52, 3), *range(62, 100, 3)):
        canvas.rect((x, 27, 1, 5), palette.DISABLED)


def background() -> Canvas:
    canvas = Canvas(544, 530, palette.GROUND)
    canvas.rect(canvas.box, stroke=palette.LINE)
    with canvas.moved(426, 15):
        add_module(canvas)
    for y in (82, 113):
        canvas.rect((15, y, 514, 1), palette.LINE)
    canvas.rect((1, HEADER_TOP, 542, TOP - HEADER_TOP), palette.RAISED)
    for row in range(1, ROWS, 2):
        canvas.rect((1, TOP + row * CELL_HEIGHT, 542, CELL_HEIGHT), palette.PANEL)
    for group in range(GROUPS):  # Or a box would seem to belong to the value on its left.
        canvas.rect((LEFT + group * CELL_WIDTH + 2, HEADER_TOP, 1, 529 - HEADER_TOP), palette.EDGE)
    return canvas


def slot_button(state: State) -> Canvas:
    look = shapes.LOOKS[state]
    canvas = Canvas(112, 42, palette.GROUND)
    canvas.rect(canvas.box.inset(0, 6), look.fill, look.edge, RADIUS)
    return canvas.icon(icons.DOWN, 16, look.icon, (99, 21))


def check_box(ticked: bool) -> Canvas:
    canvas, box = Canvas(27, 16), Box(11, 0, 16, 16)
    if not ticked:
        return canvas.rect(box, palette.INK, palette.DISABLED, 3)
    canvas.rect(box, palette.ACCENT, radius=3)
    return canvas.path("M15 8.3l2.8 2.8L23 5.2", palette.INK, stroke_width=2)


def cursor() -> Canvas:
    canvas = Canvas(CELL_WIDTH + 1, CELL_HEIGHT + 1)
    return canvas.rect((4, 1, CELL_WIDTH - 3, CELL_HEIGHT), palette.ACCENT_SHADE, palette.ACCENT, RADIUS)


def header_cursor() -> Canvas:
    return Canvas(CELL_WIDTH + 2, 24).rect((5, 0, CELL_WIDTH - 3, 24), stroke=palette.ACCENT, radius=RADIUS)


def draw_once() -> dict:
    return {
        "MemtunaBackground": background().stored_as("543D244B-0CFD-4EA0-9F16-4BEBE25E865B"),
        "MemtunaSlotButton": Button(slot_button(State.NORMAL).stored_as("839721FB-A9CE-4C6B-8518-1F7BF79D59AE"),
                                    slot_button(State.HIGHLIGHTED).stored_as("84ACD8DA-9218-4854-A0FD-45EE58B9E22E")),
        "MemtunaCursor": cursor().stored_as("01B9E85A-D5E7-4F75-8755-02DE085CD96F"),
        "MemtunaHeaderCursor": header_cursor(),
        "MemtunaCheckBox": check_box(ticked=False),
        "MemtunaCheckMark": check_box(ticked=True).stored_as("1F536937-F50B-4E79-9BCC-40432F6BA320"),
    }
