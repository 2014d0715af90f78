"""The screen that offers the boot favourites. Its measures are the same at every resolution."""

from kit import Button, Canvas, State, icons, palette, shapes

TILE = 197, 226
STAGE = 0, 214, 1920, 330  # The band in which the tiles and their names stand.
HEADER_HEIGHT = 90

# By BootDeviceKind.
DEVICES = [
    (icons.DRIVE, "SATA", "55206EFC-1338-4F0C-B3EA-9F49655C39B9"),
    (icons.USB, "USB", "3BC9E670-64E0-479A-A1FD-1AD3D32EA42E"),
    (icons.DISC, "CD/DVD", "212AB3C3-1C34-4042-83CA-0D16E8992242"),
    (icons.DRIVE, "UEFI", "8B6AE4EE-8E0C-4DEA-AD70-97D305F8C93A"),
]


def background() -> Canvas:
    """A smaller screen shows its top left corner, so nothing in it depends on the width."""
    canvas = Canvas(1920, 1200, palette.GROUND)
    canvas.rect((0, 0, canvas.width, HEADER_HEIGHT), palette.INK)
    canvas.rect(STAGE, palette.PANEL)
    for y in HEADER_HEIGHT, STAGE[1], STAGE[1] + STAGE[3]:
        canvas.rect((0, y, canvas.width, 1), palette.LINE)
    with canvas.moved(68, 0, 1):
        shapes.add_brand(canvas)
    return canvas.stored_as("968CA832-F64E-4B30-AC17-29936404CFFA")


def card(fill: str, **attributes) -> Canvas:
    canvas = Canvas(*TILE)
    return canvas.rect(canvas.box.inset(8, 1), fill, radius=12, **attributes)


def tile(icon: str, caption: str, guid: str) -> Canvas:
    """It lies over the selection, which must show through."""
    canvas = card(palette.TEXT, fill_opacity=0.04)
    middle = canvas.box.center[0]
    canvas.icon(icon, 104, palette.TEXT, (middle, 96))
    return canvas.text(caption, (middle, 190), 15, palette.SOFT, 500, "middle", letter_spacing=3).stored_as(guid)


def arrow(icon: str, normal: str, highlighted: str) -> Button:
    def draw(state: State, guid: str) -> Canvas:
        canvas, look = Canvas(56, TILE[1], palette.PANEL), shapes.LOOKS[state]
        canvas.circle(canvas.box.center, 26, look.fill, stroke=look.edge)
        return canvas.icon(icon, 28, look.icon).stored_as(guid)

    return Button(draw(State.NORMAL, normal), draw(State.HIGHLIGHTED, highlighted))


def draw_once() -> dict:
    selection = card(palette.ACCENT_SHADE, stroke=palette.ACCENT, stroke_width=2)
    return {
        "BootPickerBackground": background(),
        "BootPickerSelection": selection.stored_as("9A55CF27-8B7B-4F3A-9C3A-4A90C70A2C29"),
        "BootPickerIcons": [tile(*device) for device in DEVICES],
        "BootPickerLeft": arrow(icons.LEFT, "0377CCC8-E5E5-4E7E-A7ED-C2D4BFE20E49", "4084F173-EE65-4E06-B276-F7EBAF2AD02A"),
        "BootPickerRight": arrow(icons.RIGHT, "C3F33D7F-BA2C-4AF2-94EE-DF488E7C38CC", "81A7C161-AB74-481F-A251-83BD41C15C00"),
    }
