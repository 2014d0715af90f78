"""The five close-ups, with empty sockets."""

from kit import Box, Canvas, icons, palette

from .layout import FRONT, REAR_PANEL, SATA_PORTS
from .parts import GOLD, HOLE, PLASTIC, TEAL, USB3_BLUE, block, header, legend, sata_socket, screw, shadow, steel

JACK_COLORS = {"CentralBass": "#E8893A", "RearSpeaker": "#3A4148", "LineIn": "#58A6E8", "LineOut": "#8CCB4E",
               "Microphone": "#EE8FAE", "FrontMicrophone": "#EE8FAE", "Headphone": "#8CCB4E"}
MICROPHONE = icons.frame(9, 3, 6, 11, 3) + "M5.5 11a6.5 6.5 0 0 0 13 0M12 17.5V21"
HEADPHONE = "M4 15v-3a8 8 0 0 1 16 0v3" + icons.frame(4, 14, 4, 6, 1.5) + icons.frame(16, 14, 4, 6, 1.5)


def plate(width: int, height: int) -> Canvas:
    canvas = Canvas(width, height)
    return canvas.rect(canvas.box, canvas.gradient((0, "#27313A"), (1, "#151B21"), vertical=True), "#566570", 8)


def caption(canvas: Canvas, text: str, x: float, y: float, size: float = 10) -> None:
    legend(canvas, text, (x, y), size, color=palette.SOFT)


def housing(canvas: Canvas, *sockets: Box, margin: int = 4) -> Box:
    left, top = min(box.x for box in sockets), min(box.y for box in sockets)
    right, bottom = max(box.x + box.width for box in sockets), max(box.y + box.height for box in sockets)
    box = Box(left, top, right - left, bottom - top).inset(-margin)
    block(canvas, box, steel(canvas), "#3D474F", 3, 3)
    return box


def usb_socket(canvas: Canvas, box: Box, color: str) -> None:
    canvas.rect(box, HOLE, "#E1E6EA", 2, 1.5)
    canvas.rect((box.x + 5, box.y + 4, box.width - 10, 8), color, radius=1)
    for contact in range(4):
        canvas.rect((box.x + 10 + contact * 10, box.y + 11, 5, 2), GOLD)
    for x in 11, box.width - 18:
        canvas.rect((box.x + x, box.y + box.height - 4, 7, 2), "#7C8790")


def lan_socket(canvas: Canvas, box: Box) -> None:
    x, y = box.x, box.y
    canvas.path(f"M{x + 3} {y + 34}v-23h11v-5h6v-5h12v5h6v5h11v23z", "#4A545C", HOLE)
    for contact in range(8):
        canvas.rect((x + 11 + contact * 4, y + 25, 2, 8), GOLD)
    canvas.rect((x + 2, y + 1, 9, 6), "#2C4A36", radius=1).rect((x + 41, y + 1, 9, 6), "#57492A", radius=1)


def jack(canvas: Canvas, box: Box, color: str) -> None:
    canvas.circle(box.center, 16, color, stroke="#07090B", stroke_width=1.5)
    canvas.circle(box.center, 14.5, canvas.gradient((0, "#FFF", 0.3), (1, "#000", 0.3), vertical=True))
    canvas.circle(box.center, 8, HOLE, stroke=GOLD, stroke_width=2)


def ps2_socket(canvas: Canvas, box: Box) -> None:
    x, y = box.center
    canvas.path(f"M{x} {y - 19}a19 19 0 0 0 0 38z", fill="#8264C4").path(f"M{x} {y - 19}a19 19 0 0 1 0 38z", fill="#4FAE6C")
    canvas.circle((x, y), 15.5, stroke=HOLE, stroke_width=2.5).rect((x - 2.5, y - 9, 5, 9), HOLE)
    for dx, dy in (7, -6), (9.5, 2), (4.5, 9):
        canvas.circle((x - dx, y + dy), 1.9, HOLE).circle((x + dx, y + dy), 1.9, HOLE)


def rear_panel() -> Canvas:
    canvas, at = plate(612, 190), REAR_PANEL
    for names, text in ((("Usb2", "Usb1", "Ps2"), "USB · PS/2"), (("Lan1", "Usb3Port1", "Usb3Port2"), "LAN 1 · USB 3"),
                        (("Lan2", "Usb3Port3", "Usb3Port4"), "LAN 2 · USB 3"), (("Usb3A2", "Usb3A1"), "USB 3.1"),
                        (("Esata",), "eSATA")):
        caption(canvas, text, housing(canvas, *(at[name] for name in names)).center[0], 176)
    for name, box in at.items():
        if name.startswith("Usb"):
            usb_socket(canvas, box, TEAL if "A" in name else USB3_BLUE if "Port" in name else "#2A3036")
        elif name.startswith("Lan"):
            lan_socket(canvas, box)
    ps2_socket(canvas, at["Ps2"])
    esata = at["Esata"]
    canvas.rect(esata.inset(1, 2), HOLE, "#E1E6EA", 2, 1.5).rect(esata.inset(9, 9), "#C8463F", radius=1)

    button = at["ClearCmos"]
    canvas.circle(button.center, 14, PLASTIC, stroke="#566570").circle(button.center, 10, "#C8463F", stroke="#7A2622")
    canvas.icon(icons.UNDO, 13, palette.TEXT, button.center)
    caption(canvas, "CMOS", button.center[0], 176)
    for y in 74, 124:
        canvas.circle((112, y), 14, "#0D1114", stroke=GOLD, stroke_width=5).circle((112, y), 7, "#D9DEE2").circle((112, y), 2, GOLD)
    caption(canvas, "Wi-Fi", 112, 176)

    block(canvas, Box(514, 26, 90, 131), "#111519", "#46515A", 3, 3)
    for name in filter(JACK_COLORS.get, at):
        jack(canvas, at[name], JACK_COLORS[name])
    canvas.rect(at["Spdif"].inset(5), "#23292F", "#59646C", 3).rect(at["Spdif"].inset(10), "#3C444B", HOLE, 2)
    canvas.circle(at["Spdif"].center, 3, "#E0483F")
    caption(canvas, "HD AUDIO", 559, 176)
    canvas.text("TAVREL", (158, 62), 17, "#7F909C", 700, letter_spacing=2.5)
    canvas.rect((159, 70, 76, 2), TEAL)
    return canvas


def sata_ports() -> Canvas:
    canvas = plate(490, 168)
    for upper, lower in ("Sata0", "Sata1"), ("Sata2", "Sata3"):
        top = SATA_PORTS[upper]
        block(canvas, Box(top.x, top.y, top.width, SATA_PORTS[lower].y + top.height - top.y).inset(-8), "#111519", height=5,
              radius=5)
    for name, box in SATA_PORTS.items():
        sata_socket(canvas, box)
        outside = box.x - 44 if box.x < canvas.width / 2 else box.x + box.width + 44
        caption(canvas, f"SATA3_{name[-1]}", outside, box.center[1] + 4, 12)
    canvas.icon(icons.DRIVE, 34, palette.MUTED, (245, 76))
    caption(canvas, "6 Gb/s", 245, 112, 12)
    return canvas


def front(name: str, pins: tuple, missing: tuple, rim: str = "#46515A") -> Canvas:
    """A header of the board, and the cable to the front of the case, whose sockets the caller draws."""
    canvas = plate(450, 168)
    for wire in range(4):
        canvas.path(f"M170 {72 + wire * 6}h60", TEAL if wire == 0 else "#46535E", stroke_width=2)
    header(canvas, Box(28, 53, 152, 56), *pins, missing, 5, rim)
    caption(canvas, name, 104, 134, 12)
    case = Box(226, 24, 204, 120)
    shadow(canvas, case, 4, 8)
    canvas.rect(case, "#0E1216", "#46515A", 8)
    for x in case.x + 12, case.x + case.width - 12:
        screw(canvas, x, case.y + 12, 3.5)
    return canvas


def front_usb(name: str, sockets: dict[str, str], color: str, *pins) -> Canvas:
    canvas = front(name, *pins)
    for socket, text in sockets.items():
        housing(canvas, FRONT[socket], margin=3)
        usb_socket(canvas, FRONT[socket], color)
        caption(canvas, text, FRONT[socket].center[0], 122, 12)
    return canvas


def front_panel() -> Canvas:
    canvas = front("HD_AUDIO1", (5, 2), (3, 0))
    for name, icon in ("FrontMicrophone", MICROPHONE), ("Headphone", HEADPHONE):
        jack(canvas, FRONT[name], JACK_COLORS[name])
        canvas.icon(icon, 20, palette.SOFT, (FRONT[name].center[0], 120))
    return canvas


def draw() -> dict:
    return {
        "RearPanel": rear_panel(),
        "SataPorts": sata_ports(),
        "FrontPanel": front_panel(),
        "FrontUsb": front_usb("USB_3_4", {"Usb3": "USB3", "Usb4": "USB4"}, "#2A3036", (5, 2), (4, 1)),
        "FrontUsb3": front_usb("USB3_5_6", {"Usb3Port5": "USB3_5", "Usb3Port6": "USB3_6"}, USB3_BLUE, (10, 2), (0, 0),
                               USB3_BLUE),
    }
