"""The pictures that all pages of setup share. Their sizes follow the measures in src/display/theme/theme.cpp."""

from kit import Box, Button, Canvas, Screen, State, icons, palette, shapes

TAB_ICONS = [icons.HOME, icons.GAUGE, icons.SLIDERS, icons.WRENCH, icons.PULSE, icons.SHIELD, icons.POWER, icons.EXIT]

# A submenu names its icon by one of these GUIDs, which are also the files of the small icons.
SUBMENU_ICONS = {
    "85D2220D-BE1B-428C-8189-02549689EC42": icons.CPU,
    "B98CF0EE-CC74-43A2-BEE0-76057B02317C": icons.BOARD,
    "48624FD9-23C8-417F-A423-931511493C86": icons.DRIVE,
    "0F9639D6-20B1-4AF4-9F69-4B67A54C1CF4": icons.USB,
    "6DEC678E-9AFF-4EDE-B1CC-B2BFF2825441": icons.LEAF,
    "717539BE-520A-4158-89D3-89E599AF47C5": icons.PORT,
    "05DF2256-B0F7-439A-A3A1-60215CECC7F8": icons.MEMORY,
    "D2EA26AD-D33D-4882-81CB-66B6FBA0E10D": icons.BOLT,
    "A662B0C2-2821-4483-8383-3C504EDD2FA2": icons.STAR,
    "8AB56C7C-0A1A-46D8-9D99-C079AEB61466": icons.FAN,
    "33AA2B9D-EA75-4D39-9A03-94051D93B333": icons.CHIP,
    "454837EF-BD48-4EF9-B31E-C3944BCE672A": icons.GLOBE,
    "B6DB6DE8-92D9-4900-9C4B-42F41827D602": icons.MAIL,
    "B9DF8DED-A130-411C-9358-9A297FD88340": icons.DOWNLOAD,
    "2915AF7D-6426-48EB-9F65-7109F2313645": icons.LOCK,
    "48BCE565-91EF-4D61-BB2E-018988ECEA65": icons.CLOCK,
    "9C5C3341-525B-40EA-A017-6CC55993FD8D": icons.SAVE,
}

HOT_KEYS = {"F1": icons.HELP, "F5": icons.STAR, "F7": icons.UNDO, "F9": icons.REFRESH, "F10": icons.SAVE,
            "Esc": icons.EXIT}

# The conductors in the header, on the 1920-wide screen. Each ends in a pad.
TRACES = [
    [(1920, 16), (1640, 16), (1622, 34), (1430, 34)],
    [(1920, 30), (1668, 30), (1650, 48), (1530, 48), (1514, 64), (1300, 64)],
    [(1920, 44), (1790, 44), (1770, 64), (1690, 64)],
    [(1920, 58), (1846, 58)],
    [(1590, 0), (1572, 18), (1380, 18), (1354, 44), (1170, 44)],
    [(1340, 0), (1316, 24), (1236, 24)],
]


def add_traces(canvas: Canvas) -> None:
    for points in TRACES:
        canvas.path("M" + "L".join(f"{x} {y}" for x, y in points), palette.ACCENT_SHADE, stroke_width=2)
        canvas.circle(points[-1], 4, palette.INK, stroke=palette.ACCENT_SHADE, stroke_width=2)


def background(screen: Screen) -> Canvas:
    canvas = Canvas(*screen.pick((1920, 1200), (1024, 768)), palette.GROUND)
    tabs_top, header = screen.pick((86, 142), (65, 110))
    scale = screen.pick(1, 0.76)
    canvas.rect((0, 0, canvas.width, header), palette.INK)
    with canvas.moved(canvas.width - 1920 * scale, 0, scale):
        add_traces(canvas)
    fade = canvas.gradient((0, palette.INK), (1, palette.INK, 0))
    canvas.rect((canvas.width - 860 * scale, 0, 700 * scale, tabs_top), fade)
    # High enough to stay whole above the frame of a feature page.
    with canvas.moved(screen.pick(47, 23), screen.pick(-6, -4), scale):
        shapes.add_brand(canvas)
    return canvas.rect((0, header - 1, canvas.width, 1), palette.LINE).reduced()


def footer(screen: Screen) -> Canvas:
    """It ends with the background, so 1080 rows show only the top of the large one."""
    canvas = Canvas(*screen.pick((1920, 186), (1024, 39)), palette.INK)
    canvas.rect((0, 0, canvas.width, 1), palette.LINE)
    left, pitch, middle = screen.pick((48, 132, 33), (24, 82, 20))
    width, height, font, icon = screen.pick((50, 28, 17, 24), (32, 18, 11, 16))
    for index, (key, meaning) in enumerate(HOT_KEYS.items()):
        cap = Box(left + index * pitch, middle - height / 2, width, height)
        canvas.rect(cap, palette.PANEL, palette.EDGE, screen.radius)
        canvas.text(key, (cap.center[0], round(middle + font * 0.36)), font, palette.SOFT, 500, "middle")
        canvas.icon(meaning, icon, palette.MUTED, (cap.x + width + round(icon * 0.9), middle))
    return canvas


def footer_button(screen: Screen, size: tuple, icon: str, state: State) -> Canvas:
    canvas = Canvas(*size, palette.INK)
    look = shapes.LOOKS[state]
    box = Box(0, 0, size[0], screen.pick(44, 32)).inset(0, screen.pick(0, 2))
    if state is not State.NORMAL:
        canvas.rect(box, look.fill, look.edge, screen.radius)
    else:
        canvas.rect(box, palette.PANEL, palette.LINE, screen.radius)
    return canvas.icon(icon, screen.pick(24, 16), look.icon, (screen.pick(26, 15), box.center[1]))


def tab(screen: Screen, state: State) -> Canvas:
    canvas = Canvas(*screen.pick((228, 56), (122, 45)), palette.INK)
    top, bar = screen.pick((4, 3), (11, 2))
    box = Box(0, top, canvas.width, canvas.height - top)
    if state is not State.NORMAL:
        rising = canvas.gradient((0, palette.ACCENT_SHADE, 0.35), (1, palette.ACCENT_SHADE), vertical=True)
        # It reaches below the picture, so that only its upper corners are round.
        canvas.rect(box._replace(height=box.height + screen.radius),
                    rising if state is State.ACTIVE else palette.PANEL, radius=screen.radius)
    if state is State.ACTIVE:
        return canvas.rect((0, canvas.height - bar, canvas.width, bar), palette.ACCENT)
    return canvas.rect((0, canvas.height - 1, canvas.width, 1), palette.LINE)


def tab_icon(screen: Screen, icon: str, state: State) -> Canvas:
    """The room to its right parts it from the title, and the room below lifts it to the title's middle."""
    size, right, below = screen.pick((26, 6, 6), (16, 5, 4))
    color = palette.MUTED if state is State.NORMAL else palette.ACCENT
    return Canvas(size + right, size + below).icon(icon, size, color, (size / 2, size / 2))


def value_field(screen: Screen, state: State = State.NORMAL) -> Canvas:
    return shapes.field(screen, *screen.pick((348, 39), (176, 28)), state)


def one_of(screen: Screen, state: State) -> Canvas:
    canvas = value_field(screen, state)
    color = palette.MUTED if state is State.NORMAL else palette.ACCENT
    return canvas.icon(icons.DOWN, screen.pick(22, 14), color, (canvas.width - screen.pick(19, 11), canvas.height / 2))


def message_button(screen: Screen, state: State) -> Canvas:
    canvas = Canvas(*screen.pick((180, 46), (110, 30)))
    if state is State.NORMAL:
        return canvas.rect(canvas.box, palette.WINDOW_RAISED, palette.WINDOW_EDGE, screen.radius)
    return canvas.rect(canvas.box, palette.ACCENT_FILL, palette.ACCENT, screen.radius)


def close_button(screen: Screen, state: State) -> Canvas:
    canvas = Canvas(*screen.pick((44, 44), (26, 26)))
    if state is State.HIGHLIGHTED:
        canvas.rect(canvas.box.inset(screen.pick(3, 1)), palette.TEXT, radius=screen.radius, opacity=0.16)
    return canvas.icon(icons.CLOSE, screen.pick(26, 18), palette.SOFT if state is State.NORMAL else palette.TEXT)


def help_area(screen: Screen) -> Canvas:
    """A card with the heading's icon, and rules above and below the text."""
    canvas = Canvas(*screen.pick((563, 703), (304, 527)))
    top, inset, heading, rules = screen.pick((20, 16, 58, (91, 521)), (16, 8, 40, (58, 366)))
    shapes.add_panel(screen, canvas, (0, top, canvas.width, canvas.height - top))
    for y in rules:
        canvas.rect((1, y, canvas.width - 2, 1), palette.LINE)
    size = screen.pick(28, 14)
    return canvas.icon(icons.INFO, size, palette.MUTED, (inset + size / 2 - 1, heading))


def row_marker(screen: Screen) -> Canvas:
    """Stands before each row that can be changed or entered."""
    canvas = Canvas(*screen.pick((24, 8), (12, 6)))
    return canvas.circle((screen.pick(14, 7), canvas.height / 2), screen.pick(2, 1.5), palette.EDGE)


def row_focus(screen: Screen) -> Canvas:
    """Lies under the prompt of the focused row, from the list's left edge on."""
    canvas = Canvas(*screen.pick((904, 39), (474, 28)))
    canvas.rect(Box(0, 0, canvas.width, canvas.height), palette.ACCENT_FILL, radius=screen.radius)
    return canvas.circle((screen.pick(14, 7), canvas.height / 2), screen.pick(3, 2), palette.ACCENT)


def submenu_icon(screen: Screen, icon: str) -> Canvas:
    size, right = screen.pick((28, 10), (20, 4))
    return Canvas(size + right, size).icon(icon, size, palette.SOFT, (size / 2, size / 2))


def draw(screen: Screen) -> dict:
    submenu_icons = [submenu_icon(screen, icon) for icon in SUBMENU_ICONS.values()]
    if screen is Screen.BASIC:
        for canvas, key in zip(submenu_icons, SUBMENU_ICONS):
            canvas.stored_as(key)
    back, language, clock = screen.pick(((48, 34), (187, 44), (560, 44)), ((32, 24), (103, 33), (298, 32)))
    return {
        "Background": background(screen),
        "Footer": footer(screen),
        "HelpArea": help_area(screen),
        "RowMarker": row_marker(screen),
        "RowFocus": row_focus(screen),
        "InputBox": value_field(screen),
        "Tabs": [Button.of(lambda state: tab(screen, state), active=True) for _ in TAB_ICONS],
        "TabIcons": [Button.of(lambda state: tab_icon(screen, icon, state), active=True) for icon in TAB_ICONS],
        "BackButton": Button.of(lambda state: shapes.icon_button(screen, *back, icons.BACK, state)),
        "LanguageButton": Button.of(lambda state: footer_button(screen, language, icons.GLOBE, state)),
        "FooterClock": Button.of(lambda state: footer_button(screen, clock, icons.CLOCK, state)),
        "OneOfButton": Button.of(lambda state: one_of(screen, state)),
        "MessageButton": Button.of(lambda state: message_button(screen, state)),
        "CloseButton": Button.of(lambda state: close_button(screen, state)),
        "SubmenuPlain": submenu_icon(screen, icons.FOLDER),
        "SubmenuAction": submenu_icon(screen, icons.PLAY),
        "SubmenuLinked": submenu_icon(screen, icons.FORWARD),
        "SubmenuIcons": submenu_icons,
    }
