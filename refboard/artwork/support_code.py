"""The QR code in setup's help area, which leads to the board's manual."""

import segno

from kit import Canvas, palette

ADDRESS = "HTTPS://TAVREL.EXAMPLE/SETUP"  # Capitals make a smaller code.
MODULE = 4
QUIET_ZONE = 3


def draw_once() -> dict:
    rows = segno.make(ADDRESS, micro=False).matrix
    side = (len(rows) + 2 * QUIET_ZONE) * MODULE
    canvas = Canvas(side, side)
    canvas.rect(canvas.box, palette.SOFT, radius=6)
    for y, row in enumerate(rows, QUIET_ZONE):
        for x, dark in enumerate(row, QUIET_ZONE):
            if dark:
                canvas.rect((x * MODULE, y * MODULE, MODULE, MODULE), palette.PANEL)
    return {"SupportCode": canvas.stored_as("94BE4A0E-1292-44F6-9D0C-85F64E6D0FED")}
