"""What can be plugged in. Each picture fills its hot spot."""

from kit import Box, Canvas, icons, palette

from .layout import AREAS
from .parts import GOLD, HOLE, PLASTIC, TEAL, anodized, block, chip, legend, screw, steel

SATA_RED = "#C8463F"


def canvas_for(area: str) -> Canvas:
    return Canvas(*AREAS[area][2:])


def cpu() -> Canvas:
    canvas = canvas_for("Cpu")
    canvas.rect(canvas.box, "#17452F", "#0A1F15", 4)
    lid = canvas.gradient((0, "#EEF2F4"), (0.5, "#C2CAD0"), (1, "#9BA6AE"), vertical=True)
    canvas.rect(canvas.box.inset(3), "#8E99A1", "#59646C", 6)
    block(canvas, canvas.box.inset(8), lid, "#F4F7F9", 2, 5)
    canvas.icon(icons.CPU, 30, "#56626C", (50, 42))
    legend(canvas, "x86-64", (50, 76), 12, color="#46515A", letter_spacing=1)
    legend(canvas, "LGA 2011-3", (50, 89), 7, color="#66727B", letter_spacing=0.5)
    return canvas.path("M13 99v-6l6 6z", fill="#66727B")


def dimm() -> Canvas:
    canvas = canvas_for("DimmA1")
    body = canvas.box.inset(0, 12)
    canvas.rect(body, canvas.gradient((0, "#77848F"), (0.5, "#3A454E"), (1, "#1E252B")), "#0B0E11", 2)
    light = canvas.gradient((0, "#14778A"), (0.5, "#5FE6F3"), (1, "#14778A"), vertical=True)
    for top in body.y + 8, body.y + body.height - 96:
        canvas.rect((5, top, 4, 88), light, radius=2)
    legend(canvas, "DDR4", (10, body.center[1]), 9, True, "#E6EDF1", letter_spacing=1.5)
    return canvas


def card_edge() -> Canvas:
    """A card as seen from above: its bracket and the edge of its board."""
    canvas = canvas_for("Card")
    canvas.rect((14, 3, 4, canvas.height - 3), "#2F7A54", "#0A1F15", 1)
    return canvas.rect((0, 0, canvas.width, 5), steel(canvas), "#48535C", 1)


def card() -> Canvas:
    canvas = card_edge()
    shroud = Box(0, 7, canvas.width, canvas.height - 7)
    canvas.rect(shroud, anodized(canvas, False), "#6C7A86", 3)
    for top in 16, 186:
        canvas.rect((5, top, 18, 60), HOLE, radius=2)
        for fin in range(top + 2, top + 59, 3):
            canvas.rect((6, fin, 16, 1), "#A9B3BA")
    canvas.rect((26, 12, 2, canvas.height - 18), TEAL)
    legend(canvas, "PCI EXPRESS", (18, 131), 11, True, "#E6EDF1", letter_spacing=1.6)
    return canvas


def usb_card() -> Canvas:
    canvas = card_edge()
    for top in 5, 40:
        block(canvas, Box(1, top, 13, 31), steel(canvas, False), "#48535C", 2, 1)
    block(canvas, Box(3, 100, 11, 64), PLASTIC, height=2)
    legend(canvas, "USB 3.1", (11.5, 132), 8, True, TEAL)
    return canvas


def mini_card() -> Canvas:
    canvas = canvas_for("MiniCard")
    for x in 14, 48:
        canvas.rect((x - 5, 0, 10, 9), GOLD, "#6E5620", 1)
    canvas.rect((1, 7, 60, 36), steel(canvas), "#48535C", 2).rect((7, 14, 48, 22), "#1B2228", radius=2)
    legend(canvas, "Wi-Fi", (31, 29), 11, color="#E6EDF1")
    return canvas


def m2_module() -> Canvas:
    canvas = canvas_for("M2Module")
    canvas.rect((1, 9, 46, 191), "#10303A", "#2F6170", 2)
    canvas.path("M6 13.5h37", GOLD, stroke_width=1.2, stroke_dasharray="0.1 2")
    chip(canvas, Box(9, 22, 30, 30), legs=False)
    canvas.rect((12, 25, 24, 24), steel(canvas), radius=1)
    chip(canvas, Box(11, 57, 26, 16), legs=False)
    canvas.rect((5, 79, 38, 104), "#161B20", "#46515A", 2).rect((37, 80, 3, 102), TEAL)
    legend(canvas, "M.2 SSD", (26, 131), 14, True, "#E6EDF1", letter_spacing=1.5)
    screw(canvas, 24, 194, 6)
    return canvas


def plug(area: str, color: str, icon: str | None = None) -> Canvas:
    """The back of a flat plug."""
    canvas = canvas_for(area)
    canvas.rect(canvas.box, color, "#07090B", 4)
    canvas.rect(canvas.box.inset(1), canvas.gradient((0, "#FFF", 0.3), (0.5, "#FFF", 0), (1, "#000", 0.3), vertical=True),
                radius=3)
    if icon:
        return canvas.icon(icon, min(canvas.height - 6, 22), palette.TEXT)
    return canvas.rect(canvas.box.inset(7, 6), "#000", radius=2, opacity=0.45)


def lan_plug() -> Canvas:
    canvas = canvas_for("Lan1")
    canvas.rect((20, 2, 12, 10), "#9FD8E2", radius=2).rect((3, 9, 46, 26), palette.ACCENT_FILL, "#07090B", 4)
    canvas.rect((2, 1, 9, 6), "#5CF08E", radius=1).rect((41, 1, 9, 6), "#FFC247", radius=1)
    return canvas.icon(icons.NETWORK, 18, palette.TEXT, (26, 22))


def round_plug(area: str, color: str, radius: float, icon: str) -> Canvas:
    canvas = canvas_for(area)
    middle = canvas.box.center
    canvas.circle(middle, radius, color, stroke="#07090B")
    canvas.circle(middle, radius - 0.5, canvas.gradient((0, "#FFF", 0.3), (1, "#000", 0.3), vertical=True))
    return canvas.icon(icon, radius * 1.25, palette.TEXT)


def draw() -> dict:
    return {
        "Cpu": cpu(),
        "Dimm": dimm(),
        "Card": card(),
        "UsbCard": usb_card().stored_as("5BBBEA5F-BEF4-4B01-816C-F3798B81296C"),
        "MiniCard": mini_card(),
        "M2Module": m2_module(),
        "SataPlug": plug("Sata0", SATA_RED, icons.DRIVE),
        "SmallSataPlug": plug("Sata4", SATA_RED),
        "EsataPlug": plug("Esata", SATA_RED, icons.DRIVE),
        "UsbPlug": plug("Usb1", palette.ACCENT_FILL, icons.USB),
        "LanPlug": lan_plug(),
        "AudioPlug": round_plug("LineOut", palette.ACCENT_FILL, 12, icons.CHECK),
        "KeyboardPlug": round_plug("Ps2", "#7253B8", 20, icons.KEYBOARD),
        "MousePlug": round_plug("Ps2", "#3E9A5A", 20, icons.frame(6, 3, 12, 18, 6) + "M12 7v4"),
    }
