"""The button message box and the file browser."""

from kit import Button, Canvas, Screen, State, icons, palette

PARENT = "M9 9l4.5-4.5L18 9M13.5 5v11a3.5 3.5 0 0 1-3.5 3.5H5"


def row_icon(screen: Screen, data: str, solid: bool = True) -> Canvas:
    """Rows are light, or teal when selected. A pale body keeps the dark line readable on both."""
    size = screen.pick(26, 20)
    return Canvas(size, size).icon(data, size, palette.RAISED, fill="#EEF3F6" if solid else "none")


def button_end(screen: Screen, data: str, state: State) -> Canvas:
    """Goes on the grey bar that names the disk, which is much lighter when highlighted."""
    color = palette.SOFT if state is State.NORMAL else palette.INK
    return Canvas(48, screen.pick(44, 30)).icon(data, screen.pick(30, 22), color)


def draw_once() -> dict:
    panel = Canvas(490, 300)
    panel.rect(panel.box, palette.GROUND, palette.LINE)
    return {"MessagePanel": panel.stored_as("DE63BC3C-4BCE-47BA-A8D0-0755FD9C2633")}


def draw(screen: Screen) -> dict:
    def stored(canvas: Canvas, full_hd: str, basic: str) -> Canvas:
        return canvas.stored_as(screen.pick(full_hd, basic))

    return {
        "FileBrowserArrow": Button(
            stored(button_end(screen, icons.DOWN, State.NORMAL),
                   "1B1E8725-927F-48E5-9103-2FFC55512407", "944130C6-8564-48B0-B0F7-7C0E3011E17A"),
            stored(button_end(screen, icons.DOWN, State.HIGHLIGHTED),
                   "32656F3A-64D7-4258-AA15-850796C6B298", "285D8EE0-964D-4FB3-8E63-009FF3E9C546")),
        "FileBrowserDisk": Button(
            stored(button_end(screen, icons.DRIVE, State.NORMAL),
                   "F479CAD6-9C45-4E62-8C19-C3FF792DF056", "D5AC2D09-8308-4A5F-9411-A6BCFFAA1377"),
            stored(button_end(screen, icons.DRIVE, State.HIGHLIGHTED),
                   "CDC1F44D-8595-4BA7-A9FF-9CF4558845C3", "202C5E59-00F6-49F1-8223-484F9889F1BE")),
        "FileBrowserVolume": stored(row_icon(screen, icons.DRIVE),
                                    "76E71416-E1ED-47AD-B84A-542C8CFB1D2C", "1E58F36C-8F88-4704-B7C0-C97A009802DC"),
        "FileBrowserUsbVolume": stored(row_icon(screen, icons.USB),
                                       "0AB2DC9E-9E7F-48C8-A375-BDEF818F2090", "04D4DD6D-B58C-4CF2-8517-3406F9D914A4"),
        "FileBrowserParent": stored(row_icon(screen, PARENT, solid=False),
                                    "60C485D8-F768-48CE-A95C-E1BF7F88BB04", "2AFDD1E4-DBEC-4193-B83A-ED8B15D7671E"),
        "FileBrowserFile": stored(row_icon(screen, icons.FILE),
                                  "B2021A0F-B870-48C5-BE66-35AF0A189AE3", "AC49CC38-C0B1-4A39-BF15-DA9A21A0660A"),
        "FileBrowserFolder": stored(row_icon(screen, icons.FOLDER),
                                    "B836DAFB-04DC-462D-8597-7CFFBB2AD0B1", "262D9B15-7A37-486E-B9FE-714600C2D647"),
    }
