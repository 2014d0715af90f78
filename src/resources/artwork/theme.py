"""The pictures that all pages of setup share."""

from kit import Button, Screen, icons, shapes


def draw(screen: Screen) -> dict:
    side = screen.pick(36, 24)
    return {"CloseButton": Button.of(lambda state: shapes.icon_button(screen, side, side, icons.CLOSE, state))}
