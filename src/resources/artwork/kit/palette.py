"""A calm near-black ground and one accent. src/display/theme/palette.h has the same colours for what code draws."""

# Surfaces, from the back to the front.
INK = "#070A0D"  # Header, footer, the inside of entry fields.
GROUND = "#0C1116"
PANEL = "#121920"
RAISED = "#1B252E"  # Buttons.
LINE = "#222E38"  # Between areas.
EDGE = "#34444F"  # Around what can be clicked.

# Popup windows are a dark teal.
WINDOW = "#012928"
WINDOW_RAISED = "#0D3838"
WINDOW_EDGE = "#2B5859"

TEXT = "#FFFFFF"
SOFT = "#B7C4CD"  # Icons at rest.
MUTED = "#7F909C"  # Captions.
DISABLED = "#4A5761"

ACCENT = "#2AD4E6"  # Lines and icons that have the focus.
ACCENT_FILL = "#14778A"  # Under white text.
ACCENT_SHADE = "#0E333D"  # Under accented text or icons.

# Only for what they say.
GOOD = "#4CD694"
WARNING = "#F5B942"
DANGER = "#F2605C"
