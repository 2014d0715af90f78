"""The pictures of POST. They stand on the black of a cleared screen, and have one size for all screens."""

from kit import Box, Canvas, icons, palette

BLACK = "#000000"
LOGO_FILE = "7BB28B99-61BB-11D5-9A5D-0090273FC14D"
CARD_WARNING_FILE = "5BCAB3B9-3204-4CDE-ADB1-10BC15E16F80"

# The driver has no font of its own yet when these are shown, so their words are part of the picture. One logo and
# corner for each language, in the order in which the driver looks for them: a caption, its letter spacing, and each
# key with its meaning and the width that the meaning takes.
LANGUAGES = (
    ("REFERENCE BOARD", 5, (("F2", "Setup", 40), ("F11", "Boot Menu", 74), ("Tab", "Messages", 68))),  # en-US
    ("参考主板", 8, (("F2", "设置", 30), ("F11", "启动菜单", 60), ("Tab", "启动信息", 60))),  # zh-chs
    ("參考主機板", 8, (("F2", "設定", 30), ("F11", "開機選單", 60), ("Tab", "開機訊息", 60))),  # zh-cht
    ("PLACA DE REFERENCIA", 4,
     (("F2", "Configuración", 92), ("F11", "Menú de arranque", 116), ("Tab", "Mensajes", 64))),  # es-ES
    ("REFERENZPLATINE", 5, (("F2", "Setup", 40), ("F11", "Startmenü", 70), ("Tab", "Meldungen", 74))),  # de-DE
    ("ЭТАЛОННАЯ ПЛАТА", 5, (("F2", "Настройки", 72), ("F11", "Меню загрузки", 104), ("Tab", "Сообщения", 78))),  # ru-RU
    ("레퍼런스 보드", 8, (("F2", "설정", 30), ("F11", "부팅 메뉴", 62), ("Tab", "메시지", 46))),  # ko-KR
    ("リファレンスボード", 6, (("F2", "セットアップ", 90), ("F11", "起動メニュー", 90), ("Tab", "メッセージ", 76))),  # ja-JP
)


def logo(caption: str, spacing: float) -> Canvas:
    """Small enough to be placed at the golden section of 1024 x 768."""
    canvas = Canvas(400, 256, BLACK)
    canvas.path("M200 12l52 30v60l-52 30-52-30V42z", palette.ACCENT, palette.ACCENT_SHADE, stroke_width=5)
    canvas.path("M175 55h50M200 55v44", palette.TEXT, stroke_width=8)
    canvas.text("TAVREL", (200, 204), 44, weight=500, anchor="middle", letter_spacing=12)
    canvas.text(caption, (200, 242), 14, palette.MUTED, anchor="middle", letter_spacing=spacing)
    return canvas


def corner(keys: tuple) -> Canvas:
    cap, gap, margin = Box(0, 2, 40, 26), 10, 30
    canvas = Canvas(sum(cap.width + gap + width + margin for _, _, width in keys), 56, BLACK)
    for key, meaning, width in keys:
        canvas.rect(cap, palette.PANEL, palette.EDGE, radius=5)
        canvas.text(key, (cap.center[0], 20), 13, palette.SOFT, weight=500, anchor="middle")
        canvas.text(meaning, (cap.x + cap.width + gap, 20), 15, palette.MUTED)
        cap = cap._replace(x=cap.x + cap.width + gap + width + margin)
    return canvas


def badge() -> Canvas:
    canvas = Canvas(216, 44, BLACK)
    canvas.rect(canvas.box, stroke=palette.EDGE, radius=22)
    canvas.icon(icons.CPU, 22, palette.ACCENT, (32, 22))
    return canvas.text("Reference Platform", (56, 27), 15, palette.SOFT)


def card_warning() -> Canvas:
    """As large as the text screen, so that it covers the messages as well as the logo."""
    canvas = Canvas(1024, 768, BLACK)
    canvas.rect((192, 184, 640, 400), palette.PANEL, palette.LINE, radius=12)
    for x, color in (392, palette.SOFT), (512, palette.SOFT), (632, palette.WARNING):
        canvas.icon(icons.CARD, 80, color, (x, 296))
    canvas.icon(icons.WARNING, 30, palette.WARNING, (684, 252))
    canvas.text("Too many graphics cards", (512, 412), 30, anchor="middle")
    canvas.text("The slots can supply two cards without their extra power cable.", (512, 462), 17, palette.SOFT,
                anchor="middle")
    canvas.text("Switch the computer off, then remove a card or connect the cable.", (512, 490), 17, palette.SOFT,
                anchor="middle")
    return canvas.text("The system has been halted.", (512, 544), 14, palette.MUTED, anchor="middle")


def draw_once() -> dict:
    logo_file = [canvas for caption, spacing, keys in LANGUAGES for canvas in (logo(caption, spacing), corner(keys))]
    return {
        "PostLogo": [canvas.stored_as(LOGO_FILE, section) for section, canvas in enumerate(logo_file)],
        "PostBadge": badge(),
        "PostCardWarning": card_warning().stored_as(CARD_WARNING_FILE),
    }
