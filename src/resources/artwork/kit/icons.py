"""The family of line icons: SVG path data on a 24 x 24 grid, within 2..22, for `Canvas.icon`.

An icon that only one feature uses stands in that feature's file, made the same way.
"""


def circle(x: float, y: float, r: float) -> str:
    return f"M{x - r} {y}a{r} {r} 0 1 0 {2 * r} 0a{r} {r} 0 1 0 {-2 * r} 0z"


def frame(x: float, y: float, width: float, height: float, r: float = 2) -> str:
    across, down, arc = width - 2 * r, height - 2 * r, f"a{r} {r} 0 0 1"
    return f"M{x + r} {y}h{across}{arc} {r} {r}v{down}{arc} {-r} {r}h{-across}{arc} {-r} {-r}v{-down}{arc} {r} {-r}z"


def dot(x: float, y: float) -> str:
    return f"M{x - 0.15} {y - 0.15}h.3v.3h-.3z"


RING = circle(12, 12, 9)

# Signs
UP = "M6 15l6-6 6 6"
DOWN = "M6 9l6 6 6-6"
LEFT = "M15 6l-6 6 6 6"
RIGHT = "M9 6l6 6-6 6"
BACK = "M19 12H5M11 6l-6 6 6 6"
FORWARD = "M5 12h14M13 6l6 6-6 6"
CHECK = "M5 12.5l4.5 4.5L19 7.5"
CLOSE = "M6 6l12 12M18 6L6 18"
PLUS = "M12 5v14M5 12h14"
MINUS = "M5 12h14"
INFO = RING + "M12 11.5v5" + dot(12, 8)
HELP = RING + "M9.5 9.5a2.5 2.5 0 1 1 3.8 2.1c-.8.5-1.3 1-1.3 1.9" + dot(12, 16.7)
WARNING = "M12 3.5l9.5 16.5h-19zM12 10v4" + dot(12, 17)
STAR = "M12 3l2.7 5.9 6.5.8-4.8 4.4 1.3 6.4-5.7-3.2-5.7 3.2 1.3-6.4-4.8-4.4 6.5-.8z"

# Deeds
DOWNLOAD = "M12 4v11M7.5 10.5L12 15l4.5-4.5M4 16v4h16v-4"
UPLOAD = "M12 15V4M7.5 8.5L12 4l4.5 4.5M4 16v4h16v-4"
REFRESH = "M20 12a8 8 0 1 1-2.6-5.9L20 8.5M20 4v4.5h-4.5"
UNDO = "M4 12a8 8 0 1 0 2.6-5.9L4 8.5M4 4v4.5h4.5"
SAVE = "M4 4h13l3 3v13H4zM8 4v5h7V4M8 20v-7h8v7"
DELETE = "M4 7h16M9 7V4h6v3M6 7l1 13h10l1-13M10 11v5M14 11v5"
EDIT = "M4 20l1-4.5L16.5 4 20 7.5 8.5 19zM14 6.5l3.5 3.5"
SEARCH = circle(10.5, 10.5, 6.5) + "M15.5 15.5L20 20"
PLAY = "M8 5l11 7-11 7z"
POWER = "M12 3v9M7 6.3a8 8 0 1 0 10 0"
EXIT = "M13 4H5v16h8M10 12h11M17 8l4 4-4 4"

# Things
HOME = "M3 11.5L12 4l9 7.5M5.5 9.5V20H10v-5.5h4V20h4.5V9.5"
SLIDERS = ("M3 6h10M17 6h4M3 12h3M10 12h11M3 18h12M19 18h2" + circle(15, 6, 2) + circle(8, 12, 2) + circle(17, 18, 2))
GAUGE = "M5.6 19.4a9 9 0 1 1 12.8 0M13.2 11.8L16.5 8.5" + circle(12, 13, 1.7)
WRENCH = "M15.5 3a5.5 5.5 0 0 0-5.1 7.6L3.6 17.4a2.1 2.1 0 0 0 3 3l6.8-6.8A5.5 5.5 0 0 0 20.8 7l-3.3 3.3-3-.8-.8-3L17 3.2z"
PULSE = "M2.5 12h4L9.5 5l5 14 3-7h4"
SHIELD = "M12 3l7.5 3v6c0 4.2-3 7.4-7.5 9-4.5-1.6-7.5-4.8-7.5-9V6zM9 12l2.2 2.2L15 10"
LOCK = frame(5, 10, 14, 11) + "M8 10V7a4 4 0 0 1 8 0v3M12 14.5v2"
KEY = circle(7.5, 12, 4.5) + "M12 12h9v4M17 12v3"
USER = circle(12, 8, 4) + "M4.5 20.5a7.6 7 0 0 1 15 0"
CLOCK = RING + "M12 7v5l3.5 2"
CALENDAR = frame(4, 5, 16, 16) + "M4 10h16M8 3v4M16 3v4"
GLOBE = RING + "M3 12h18M12 3c-5 5-5 13 0 18M12 3c5 5 5 13 0 18"
MAIL = frame(3, 5, 18, 14) + "M3.5 7l8.5 6 8.5-6"
FOLDER = "M3 5h6.5l2 3H21v11H3z"
FILE = "M6 3h8l5 5v13H6zM14 3v5h5"
LIST = "M9 6h11M9 12h11M9 18h11" + dot(4.5, 6) + dot(4.5, 12) + dot(4.5, 18)
BOLT = "M13.5 2.5L5 13.5h6l-.5 8 8.5-11h-6z"
LEAF = "M20 4C10 4 5 8 5 13.5c0 3 2.5 5.5 5.5 5.5C16 19 20 14 20 4zM3.5 20.5L13 11"
THERMOMETER = "M10 13.5V5a2 2 0 0 1 4 0v8.5a4 4 0 1 1-4 0zM12 10v7"

# Hardware
CPU = (frame(5, 5, 14, 14) + frame(9.5, 9.5, 5, 5, 0.5) +
       "M9 2v3M15 2v3M9 19v3M15 19v3M2 9h3M2 15h3M19 9h3M19 15h3")
CHIP = frame(7, 3, 10, 18, 1.5) + "M3.5 7H7M3.5 12H7M3.5 17H7M17 7h3.5M17 12h3.5M17 17h3.5"
MEMORY = frame(2, 6, 20, 10, 1) + "M7 9.5v3M12 9.5v3M17 9.5v3M5 16v3M9.7 16v3M14.3 16v3M19 16v3"
BOARD = frame(3, 3, 18, 18) + frame(7, 7, 6, 6, 0.5) + "M17 7v6M7 17h10"
CARD = "M2 4h2v17M4 7h17v10H4M8 17v3h7v-3M8 10.5v3" + circle(15.5, 12, 2.3)
DRIVE = frame(3, 12, 18, 7) + "M3.3 13L6.5 5h11l3.2 8M7 15.5h4" + dot(17, 15.5)
DISC = RING + circle(12, 12, 2.3)
USB = "M6.5 9h11v9a3 3 0 0 1-3 3h-5a3 3 0 0 1-3-3zM8.5 9V3h7v6M10 15h4"
NETWORK = frame(9, 3, 6, 5, 1) + frame(3, 16, 6, 5, 1) + frame(15, 16, 6, 5, 1) + "M12 8v4M6 16v-4h12v4"
PORT = "M2.5 8h19l-2.5 8H5z" + dot(8, 12) + dot(12, 12) + dot(16, 12)
FAN = (circle(12, 12, 1.8) + "M11 10.4C8 7 9 3 12.5 3c3.5 0 3.5 4.5.5 7.4M13.6 11c3.4-3 7.4-2 7.4 1.5 0 "
       "3.5-4.5 3.5-7.4.5M13 13.6c3 3.4 2 7.4-1.5 7.4-3.5 0-3.5-4.5-.5-7.4M10.4 13C7 16 3 15 3 "
       "11.5 3 8 7.5 8 10.4 11")
MONITOR = frame(3, 4, 18, 12) + "M12 16v4M8 20h8"
KEYBOARD = frame(2, 6, 20, 12) + "M8 14.5h8" + dot(6, 10) + dot(10, 10) + dot(14, 10) + dot(18, 10)
SPEAKER = "M3.5 9.5h4L12 5.5v13l-4.5-4h-4zM15.5 9a4.2 4.2 0 0 1 0 6M18.2 6.2a8.2 8.2 0 0 1 0 11.6"
