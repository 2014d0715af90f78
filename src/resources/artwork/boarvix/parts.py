"""Materials and small parts. The light comes from the top left."""

from kit import Box, Canvas

LACQUER = "#12191F"
PLASTIC = "#1A1E23"
HOLE = "#030405"
SILK = "#93A3AE"
GOLD = "#CDA652"
TIN = "#9AA5AD"
TEAL = "#1BA7B8"
USB3_BLUE = "#2368C9"


def steel(canvas: Canvas, vertical: bool = True) -> str:
    return canvas.gradient((0, "#D3DADF"), (0.45, "#9DA8B0"), (1, "#737F88"), vertical=vertical)


def anodized(canvas: Canvas, vertical: bool = True) -> str:
    return canvas.gradient((0, "#46535E"), (0.5, "#2C363F"), (1, "#20282F"), vertical=vertical)


def shadow(canvas: Canvas, box: Box, height: int = 3, radius: float = 2) -> None:
    for step in range(1, height + 1):
        canvas.rect((box.x - 1 + step / 3, box.y + step / 3, box.width + 1 + step * 0.6, box.height + step * 0.9), "#000",
                    radius=radius + step / 2, opacity=0.22)


def block(canvas: Canvas, box: Box, fill: str = PLASTIC, edge: str = "#3B444C", height: int = 3, radius: float = 2) -> None:
    shadow(canvas, box, height, radius)
    canvas.rect(box, fill, edge, radius)


def legend(canvas: Canvas, text: str, at: tuple, size: float = 7, turned: bool = False, color: str = SILK, **more) -> None:
    canvas.text(text, at, size, color, 500, "middle", transform=f"rotate(-90 {at[0]} {at[1]})" if turned else None, **more)


def screw(canvas: Canvas, x: float, y: float, radius: float = 4) -> None:
    canvas.circle((x, y), radius, steel(canvas), stroke="#14181C", stroke_width=0.8)
    arm = radius * 0.5
    canvas.path(f"M{x - arm} {y}h{2 * arm}M{x} {y - arm}v{2 * arm}", "#2A3137", stroke_width=radius / 3.5)


def chip(canvas: Canvas, box: Box, text: str = "", legs: bool = True) -> None:
    """The legs lie inside the box."""
    body = box.inset(3) if legs else box
    if legs:
        for x in range(int(body.x) + 2, int(body.x + body.width) - 1, 2):
            canvas.rect((x, box.y, 1, box.height), TIN)
        for y in range(int(body.y) + 2, int(body.y + body.height) - 1, 2):
            canvas.rect((box.x, y, box.width, 1), TIN)
    block(canvas, body, "#15181C", "#30373E", 1, 1)
    canvas.circle((body.x + 3, body.y + 3), 0.9, "#4A535B")
    if text:
        legend(canvas, text, (body.center[0], body.center[1] + 2.5), 6.5, color="#77848E")


def capacitor(canvas: Canvas, x: float, y: float, radius: float = 6, gilded: bool = False) -> None:
    canvas.circle((x + 1.2, y + 2), radius + 0.6, "#000", opacity=0.5)
    top = canvas.gradient((0, "#F0D488"), (1, "#99742A"), vertical=True) if gilded else steel(canvas)
    canvas.circle((x, y), radius, top, stroke="#0B0E11", stroke_width=0.7)
    canvas.path(f"M{x - radius * 0.8} {y + radius * 0.45}A{radius * 0.92} {radius * 0.92} 0 0 0 {x + radius * 0.8} "
                f"{y + radius * 0.45}z", fill="#1B2228")


def pins(canvas: Canvas, box: Box, columns: int, rows: int, size: float = 2, missing: tuple = ()) -> None:
    """Gold pins, spread evenly. `missing` is the column and row of the one that keys the plug."""
    for column in range(columns):
        for row in range(rows):
            if (column, row) == missing:
                continue
            x = round(box.x + (column + 0.5) * box.width / columns - size / 2)
            y = round(box.y + (row + 0.5) * box.height / rows - size / 2)
            canvas.rect((x + size / 4, y + size / 3, size, size), "#000", opacity=0.7)
            canvas.rect((x, y, size, size), GOLD)
            canvas.rect((x, y, size / 2, size / 2), "#F6E3A6")


def header(canvas: Canvas, box: Box, columns: int, rows: int, missing: tuple = (), pin: float = 2, rim: str = "#3B444C") -> None:
    block(canvas, box, PLASTIC, rim, 2, pin)
    canvas.rect(box.inset(pin), "#0A0C0F", radius=pin / 2)
    pins(canvas, box.inset(pin * 1.5), columns, rows, pin, missing)


def sata_socket(canvas: Canvas, box: Box) -> None:
    """Seen from the front, with its L-shaped tongue."""
    unit = box.height / 16
    canvas.rect(box, "#2A3138", "#535E67", 1.5 * unit)
    canvas.rect(box.inset(3 * unit), HOLE, radius=unit)
    tongue = Box(box.x + 6 * unit, box.y + 6 * unit, box.width - 12 * unit, 2.5 * unit)
    canvas.rect(tongue, "#59656F").rect((tongue.x, tongue.y, 2.5 * unit, 5 * unit), "#59656F")
    for contact in range(7):
        x = tongue.x + 4 * unit + contact * (tongue.width - 4.5 * unit) / 7
        canvas.rect((x, tongue.y + 1.6 * unit, 1.6 * unit, 1.1 * unit), GOLD)
