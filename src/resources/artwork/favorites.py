"""The star that marks a favorite, and the button of their page."""

from kit import Button, Canvas, Screen, State, icons, palette, shapes

STAR_FILES = (
    ("60356837-9242-46F4-B5A4-E88D9D725193", "EE6D58E0-6E0E-42FD-BAC7-5390B0D19868"),
    ("6B93512D-A5DD-4769-9259-13051D7BE476", "9D09E73E-A42A-4C97-AF38-7E55FB81DD03"),
)
TAB_FILES = (
    ("6786E853-E416-45D1-923B-C08364049CB8", "08BCA761-A61B-4351-ABC3-2A4F52314582",
     "4B413A55-CEEA-48A8-8D2B-1D3FB4ECF6F6"),
    ("5497C57F-FBD8-4880-9657-51ED66444BF0", "D17BFB23-6A7A-427C-B85A-A684310B1C65",
     "71206126-B944-4641-918A-C7501E474B26"),
)


def draw(screen: Screen) -> dict:
    # The margin above and below keeps them clear of the tabs. They end where the help area does.
    width, height = screen.pick((290, 76), (138, 44))
    margin = screen.pick(17, 8)

    def star(color: str, fill: str) -> Canvas:
        return Canvas(screen.pick(48, 36), height).icon(icons.STAR, screen.pick(30, 20), color, fill=fill)

    def tab(state: State) -> Canvas:
        canvas, look = Canvas(width, height), shapes.LOOKS[state]
        return canvas.rect(canvas.box.inset(0, margin), look.fill, look.edge, screen.radius)

    stars = star(palette.SOFT, "none"), star(palette.ACCENT, palette.ACCENT)
    tabs = map(tab, (State.NORMAL, State.HIGHLIGHTED, State.ACTIVE))
    return {
        "FavoriteStar": Button(*map(Canvas.stored_as, stars, screen.pick(*STAR_FILES))),
        "FavoriteTab": Button(*map(Canvas.stored_as, tabs, screen.pick(*TAB_FILES))),
    }
