"""The fan page: the markers of a curve's five points, and its push buttons."""

from kit import Button, Canvas, Screen, State, palette, shapes

# For each point, the files of its normal, highlighted and moving marker.
FULL_HD_MARKERS = [
    ("3204C294-EA3F-4402-99FF-A94320401D7D", "C0ED18D4-BD2B-4F63-BDA8-626889B6676C", "72872057-F5D8-47E0-9CD5-A827537BFE1B"),
    ("CA4918AB-41D3-4C7A-B9AB-7EC8D761D503", "FF3859D7-9F1B-432E-A3DB-2FEFFEDAEB6C", "514BB640-72F9-4321-94B6-3EDA9FE26197"),
    ("3D75C245-9988-4A2E-B481-91E65C83C0AD", "53A747C0-FFA5-41A0-96A4-4507325CEDCD", "19C9DC7F-9E70-4DE2-B79F-0EB345BCE618"),
    ("A56F771E-D081-4069-B0FC-2FECB68B6915", "09946A96-1B61-4FFF-81DC-02784631ACE8", "9A254674-0007-4E93-9567-644D86B939C6"),
    ("8C736413-E083-46AE-B2BB-A50261F293EF", "CFA20906-D5BC-4F6E-ADAA-EB0C93264FD6", "D97F8D34-9683-46EC-A931-C376C7745B5F"),
]
BASIC_MARKERS = [
    ("076444DB-E81C-4CA8-912F-205BC937346C", "AB3325D9-BF68-4045-BA9A-5566BFF2A5B2", "9CFBBBB6-1FF2-4CAB-9AAB-664619945261"),
    ("A8A4807B-35BE-4524-955C-88FB63740945", "0C832AC7-6A09-4EDA-974E-589A07E03644", "361D9F39-F89E-48BF-AFDB-E8DE08F11229"),
    ("30FC1738-D11F-4D2F-8AB7-42748BA04922", "8EABF9EC-97EB-4680-AF59-E6BFF1675C78", "05117A27-AD88-4975-8A11-98FE3C16AEEA"),
    ("AAED70DC-C15C-402F-A7C1-7E39771EFB94", "F7AB5363-53C0-4A22-B3F6-73BECFC23537", "DD8F7CBB-D0C6-418C-AEC0-4565F3A9B699"),
    ("3F1BFA78-AD14-4AD5-97A2-B8B6B7E74E10", "92DEA820-7E16-4170-A796-675BF357F1F0", "F6226695-9CC7-4AFF-A5A7-15689AF3CF97"),
]

# Disc, ring and number.
MARKER_COLORS = {
    State.NORMAL: (palette.INK, palette.SOFT, palette.TEXT),
    State.HIGHLIGHTED: (palette.ACCENT_FILL, palette.ACCENT, palette.TEXT),
    State.ACTIVE: (palette.ACCENT, palette.TEXT, palette.INK),
}


def marker(screen: Screen, number: int, state: State) -> Canvas:
    """Even, to stand on its point, and no wider than the five degrees that neighbours keep apart."""
    size, font = screen.pick((40, 19), (24, 12))
    disc, ring, ink = MARKER_COLORS[state]
    canvas = Canvas(size, size)
    if state is not State.NORMAL:
        canvas.circle(canvas.box.center, size / 2, palette.ACCENT, opacity=0.3)
    canvas.circle(canvas.box.center, size * 0.375, disc, stroke=ring, stroke_width=screen.pick(2, 1.5))
    return canvas.text(str(number), (size / 2, round(size / 2 + font * 0.36)), font, ink, 500, "middle")


def push_button(screen: Screen, state: State) -> Canvas:
    """It is "active" while there is nothing for it to do."""
    return shapes.button(screen, *screen.pick((180, 46), (90, 30)), State.DISABLED if state is State.ACTIVE else state)


def draw(screen: Screen) -> dict:
    return {
        "FanquilMarkers": [
            Button(*(marker(screen, number, state).stored_as(file) for state, file in zip(MARKER_COLORS, files)))
            for number, files in enumerate(screen.pick(FULL_HD_MARKERS, BASIC_MARKERS), 1)
        ],
        "FanquilButton": Button.of(lambda state: push_button(screen, state), active=True),
    }
