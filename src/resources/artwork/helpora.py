"""The buttons of the support request form, and the cursor of its issue list."""

from kit import Button, Canvas, Screen, State, icons, palette, shapes

PAPER_CLIP = "M20 11.5l-7.8 7.8a5 5 0 0 1-7-7l8.3-8.3a3.3 3.3 0 0 1 4.7 4.7L10 16.9a1.6 1.6 0 0 1-2.3-2.3L15 7.3"

ISSUES_FILES = (
    ("11C2F3EA-F72D-4C9E-8268-B08A3893F1D3", "47A0694F-BB26-45F6-93F0-42E509CDB6AB"),
    ("3A102651-824C-4F6E-8450-FA9CAA345DBF", "BAA87375-83B4-4CB1-80E3-97659F6E7FDA"),
)
ATTACH_FILES = (
    ("7E3F9130-7EB5-49F3-8A70-61A52C80709F", "0DDCDE6E-AB43-4085-8D54-A1FA7DC12D0C"),
    ("6B2256A7-33D3-4A15-8BB5-F7AD80930B0A", "AFCC42DC-CB52-4433-ACD6-F1161DC6BEA6"),
)
DELETE_FILES = (
    ("CDE9CA2C-03DD-4E76-915F-51D5B2592760", "4DA0B893-9417-43BA-8F66-E21EE525E802"),
    ("76DFF168-D29C-4005-9A2B-C47BFCF83980", "EFF858D9-F52F-4811-AE83-256BA4586B95"),
)
CURSOR_FILES = "D09439D4-0307-4FB7-A478-5C0F089F0EFE", "F6C1245F-77BF-44BE-AB4D-DECDC6796B5D"


def draw(screen: Screen) -> dict:
    side = screen.pick(56, 40)  # The height of the attachment's box.

    def stored(draw_state, files: tuple) -> Button:
        return Button(*map(Canvas.stored_as, map(draw_state, (State.NORMAL, State.HIGHLIGHTED)), screen.pick(*files)))

    def square(icon: str):
        return lambda state: shapes.icon_button(screen, side, side, icon, state)

    def arrow(state: State) -> Canvas:
        color = palette.TEXT if state is State.HIGHLIGHTED else palette.SOFT
        return Canvas(side, side).icon(icons.DOWN, side * 0.65, color)

    width, height = screen.pick((60, 18), (32, 12))  # An item's indent, and the height of small letters.
    cursor = Canvas(width, height).icon(icons.RIGHT, height * 1.5, palette.ACCENT)
    return {
        "HelporaIssues": stored(arrow, ISSUES_FILES),
        "HelporaAttach": stored(square(PAPER_CLIP), ATTACH_FILES),
        "HelporaDelete": stored(square(icons.DELETE), DELETE_FILES),
        "HelporaCursor": cursor.stored_as(screen.pick(*CURSOR_FILES)),
    }
