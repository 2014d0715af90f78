"""The board with nothing plugged in, on its stage."""

from random import Random

from kit import Box, Canvas, icons, palette

from .layout import BOARD as AT
from .parts import (GOLD, HOLE, LACQUER, PLASTIC, SILK, TEAL, TIN, USB3_BLUE, anodized, block, capacitor, chip, header,
                    legend, sata_socket, screw, shadow, steel)

PCB = Box(148, 78, 480, 406)
SOCKET = Box(354, 200, 154, 176)
INFO_TOP = 500
TRACE = "#1F2D37"

# Bare places, where small parts gather.
CLUSTERS = [(156, 108, 42, 30), (156, 190, 42, 18), (156, 330, 42, 50), (244, 186, 34, 20), (244, 124, 34, 22),
            (244, 304, 36, 32), (572, 170, 12, 230), (484, 384, 32, 56), (384, 382, 96, 14), (354, 398, 30, 30), (214, 384, 28, 52),
            (402, 114, 54, 22), (528, 422, 52, 22), (296, 160, 30, 26), (156, 420, 42, 20)]


def stage(canvas: Canvas) -> None:
    """Only what is dimmed behind a close-up is lit, so that the dimming shows no edge."""
    lit = AT["Dimmed"]
    canvas.rect(canvas.box, "#050505")
    canvas.rect(lit, canvas.gradient((0.55, "#16414B"), (0.8, "#0B1C21"), (1, "#050505"), radial=True))
    canvas.rect((0, INFO_TOP, canvas.width, canvas.height - INFO_TOP), palette.GROUND)
    canvas.rect((0, INFO_TOP, canvas.width, 1), palette.LINE)
    all_spots = "".join(icons.frame(x, y, 7, 7, 1) for x in (4, 13) for y in (4, 13))
    for row, (key, icon) in enumerate((("Tab", icons.FORWARD), ("F1", all_spots), ("Esc", icons.CLOSE))):
        cap = Box(25, 404 + row * 28, 34, 20)
        canvas.rect(cap, palette.PANEL, palette.EDGE, 4)
        canvas.text(key, (cap.center[0], cap.y + 14), 11, palette.SOFT, 500, "middle")
        canvas.icon(icon, 16, palette.MUTED, (cap.x + 50, cap.center[1]))


def traces(canvas: Canvas) -> None:
    """Bundles of tracks: a start, how far each lies from the one before, their number, and their course."""
    bundles = [((506, 212), (0, 4), 38, "h6l6-6h54"), ((366, 372), (3, 0), 9, "v8l-20 20h-10"),
               ((356, 262), (0, 3), 16, "h-12l-14 14h-84l-10-10h-6"), ((346, 420), (0, 3), 5, "h24l10 10 8 8h170l16-16h18"),
               ((252, 360), (0, 3), 8, "h-8l-10 10h-16"), ((254, 154), (3, 0), 6, "v-12l26-26h40"),
               ((296, 348), (3, 0), 11, "v-206"), ((300, 432), (3, 0), 6, "v10l10 10h70l8 8"),
               ((168, 180), (3, 0), 7, "v236l6 6v36"), ((400, 190), (5, 0), 14, "v12"),
               ((346, 384), (0, 3), 4, "h156l14 14v22l8 8h44l12-12v-80l12-12"), ((172, 148), (3, 0), 5, "v-24l22-22h40")]
    for (x, y), (dx, dy), count, course in bundles:
        canvas.path("".join(f"M{x + n * dx + 0.5} {y + n * dy + 0.5}{course}" for n in range(count)), TRACE, stroke_width=1)


def small_parts(canvas: Canvas) -> None:
    chance = Random(99)
    for left, top, width, height in CLUSTERS:
        for x in range(left, left + width - 4, 7):
            for y in range(top, top + height - 4, 7):
                if chance.random() < 0.45:
                    continue
                across, body = chance.random() < 0.5, "#7A6444" if chance.random() < 0.45 else "#07090B"
                canvas.rect((x, y, 5, 2) if across else (x, y, 2, 5), "#6F7B84")
                canvas.rect((x + 1, y, 3, 2) if across else (x, y + 1, 2, 3), body)


def bare_board(canvas: Canvas) -> None:
    shadow(canvas, PCB, 9, 6)
    canvas.rect(PCB, canvas.gradient((0, "#172129"), (1, "#0F151A"), vertical=True), "#3A4954", 6)
    traces(canvas)
    small_parts(canvas)
    # The audio section is parted from the rest by a strip without copper.
    canvas.path("M204.5 80V440l6 6v36", GOLD, stroke_width=1, opacity=0.55)
    for x, y in (163, 93), (613, 89), (163, 400), (613, 468), (232, 468):
        canvas.circle((x, y), 8, "#59646C").circle((x, y), 6.2, "none", stroke="#C3CBD1", stroke_width=1.6,
                                                    stroke_dasharray="1.8 3.07").circle((x, y), 4, HOLE)


def rear_housings(canvas: Canvas) -> None:
    top = AT["RearPanel"].y
    for x in 242, 258:
        canvas.rect((x - 5, top, 10, 6), "#30373E", "#59646C", 1)
    block(canvas, Box(234, top + 4, 32, 44), "#20262C", "#4B565F", 5)
    canvas.rect((240, top + 12, 20, 28), "#171B20", radius=1)
    for x, width, depth in (271, 32, 42), (308, 38, 56), (351, 38, 56), (394, 34, 40), (535, 36, 52):
        box = Box(x, top + 1, width, depth)
        block(canvas, box, steel(canvas), "#59646C", 5, 1.5)
        canvas.rect((x + 1, top + 5, width - 2, 1), "#F1F5F7", opacity=0.6)
        for spring in 7, width - 12:
            canvas.rect((x + spring, top + 9, 5, 13), "none", "#66727B", 1)
        canvas.circle((box.center[0], box.y + depth - 11), 2.5, "#6A767F", stroke="#C5CDD2", stroke_width=0.7)
    canvas.rect((439, top, 10, 8), "#C8463F", radius=1.5)
    block(canvas, Box(435, top + 6, 18, 20), PLASTIC, height=3)


def connectors_for_modules(canvas: Canvas) -> None:
    mini = AT["MiniSlot"]
    canvas.rect((mini.x + 4, PCB.y + 5, mini.width - 6, 23), "none", SILK, opacity=0.35, stroke_dasharray="3 2")
    legend(canvas, "MINI_PCIE1", (mini.center[0] + 1, PCB.y + 19))
    socket = AT["M2Socket"]
    for box in mini, socket:
        block(canvas, box)
        canvas.rect((box.x + 4, box.center[1] - 2, box.width - 8, 5), HOLE)
        canvas.path(f"M{box.x + 6} {box.center[1] + 0.5}h{box.width - 11}", GOLD, stroke_width=1, stroke_dasharray="0.1 2")
    module = AT["M2Module"]
    canvas.rect((module.x + 1, module.y + 20, module.width - 2, module.height - 20), "none", SILK, 2, opacity=0.3)
    for y in 222, 272, 321:
        canvas.circle((module.center[0], y), 5, GOLD, stroke="#6E5620").circle((module.center[0], y), 2.2, HOLE)
    legend(canvas, "Zentra M.2", (module.center[0], 203), 8)

    slot = AT["Pcie1"]
    block(canvas, slot, steel(canvas, False), "#4B565F", 4)
    canvas.rect(slot.inset(3), PLASTIC)
    for top, length in (5, 22), (31, slot.height - 36):
        canvas.rect((slot.x + 7, slot.y + top, 4, length), HOLE)
        canvas.path(f"M{slot.x + 9} {slot.y + top + 2}v{length - 3}", GOLD, stroke_width=1.2, stroke_dasharray="0.1 2.4")
    block(canvas, Box(slot.x + 2, slot.y + slot.height + 1, 14, 16), "#2A3138", radius=3)
    legend(canvas, "PCIE1", (slot.center[0], slot.y - 6))


def processor_socket(canvas: Canvas) -> None:
    block(canvas, SOCKET, anodized(canvas), "#5A6772", 5, 9)
    for x in SOCKET.x + 12, SOCKET.x + SOCKET.width - 12:
        for y in SOCKET.y + 12, SOCKET.y + SOCKET.height - 12:
            canvas.circle((x, y), 7.5, steel(canvas), stroke="#14181C").circle((x, y), 3.4, HOLE, stroke="#59646C")
    cpu = AT["Cpu"]
    plate = cpu.inset(-12, -13)
    block(canvas, plate, steel(canvas), "#48535C", 3, 8)
    canvas.rect(cpu, "#0B0E11", "#48535C", 4)
    for row in range(int(cpu.y) + 8, int(cpu.y + cpu.height) - 6, 4):
        canvas.path(f"M{cpu.x + 8} {row}h{cpu.width - 15}", "#A98740", stroke_width=1.6, stroke_dasharray="0.1 3.9")
    canvas.rect(cpu.inset(34, 38), "#0B0E11", radius=2)
    levers = (f"M{plate.x + 80} {plate.y - 7}H{plate.x}q-7 0-7 7v118q0 6 4 8"
              f"M{plate.x + 44} {plate.y + plate.height + 7}H{plate.x + plate.width}q7 0 7-7v-118q0-6-4-8")
    canvas.path(levers, "#000", stroke_width=4, opacity=0.45, transform="translate(1 2)")
    canvas.path(levers, "#8B969E", stroke_width=3.2).path(levers, "#E3E8EB", stroke_width=1)


def power(canvas: Canvas) -> None:
    area = AT["PowerPhases"]
    sink = Box(area.x + 2, area.y + 2, area.width - 4, 26)
    block(canvas, sink, anodized(canvas), "#62707B", 5, 3)
    for x in range(int(sink.x) + 8, int(sink.x + sink.width) - 8, 7):
        canvas.path(f"M{x + 4} {sink.y + 4}l-4 12", "#0E1317", stroke_width=2.6)
    canvas.rect((sink.x + 1, sink.y + 20, sink.width - 2, 2), TEAL)
    for phase in range(12):
        choke = Box(area.x + 2 + phase * 14, area.y + 33, 12, 14)
        block(canvas, choke, canvas.gradient((0, "#6A757E"), (1, "#414A52"), vertical=True), "#20262B", 2, 1.5)
        legend(canvas, "R22", (choke.center[0], choke.y + 9), 4.5, color="#1B2025")

    for box, rows in (AT["AtxPower"], 12), (AT["CpuPower"], 4):
        block(canvas, Box(box.x + box.width - 2, box.center[1] - 6, 5, 12), "#2A3138", height=2, radius=1)
        block(canvas, box, "#262C32", "#4B565F", 5)
        pitch = (box.height - 4) / rows
        for row in range(rows):
            for column in 0, 1:
                cell = Box(box.x + 3 + column * 11, round(box.y + 3 + row * pitch), 9, 8)
                canvas.rect(cell, HOLE, radius=3 if (row + column) % 2 else 0.5).rect(cell.inset(3.5, 3), TIN)
    legend(canvas, "ATX12V1", (603, 156), 6.5)
    legend(canvas, "ATXPWR1", (603, 295), 6.5)


def memory_slots(canvas: Canvas) -> None:
    for name in "A1", "B1":
        slot = AT[f"Dimm{name}"]
        block(canvas, slot, "#242B31", "#4B565F", 4)
        for top, length in (17, 122), (143, 108):
            canvas.rect((slot.x + 5, slot.y + top, 4, length), HOLE)
            canvas.path(f"M{slot.x + 7} {slot.y + top + 2}v{length - 3}", GOLD, stroke_width=1.1, stroke_dasharray="0.1 2.2")
        for y in slot.y + 1, slot.y + slot.height - 14:
            canvas.rect((slot.x + 2, y, 10, 13), "#56626C", "#74818B", 1.5)
            canvas.path(f"M{slot.x + 4} {y + 3.5}h6m-6 3h6m-6 3h6", "#2A3138", stroke_width=1)
        legend(canvas, name, (slot.center[0], slot.y - 5))
    legend(canvas, "DDR4", (545, 132))


def chipset(canvas: Canvas) -> None:
    sink = AT["Chipset"]
    block(canvas, sink, anodized(canvas), "#62707B", 6, 6)
    x, y = sink.x, sink.y
    canvas.path(f"M{x + 1} {y + 62}h46l20-20h34v39q0 6-6 6H{x + 7}q-6 0-6-6z", fill="#171D23")
    canvas.path(f"M{x + 2} {y + 62}h45l20-20h33", TEAL, stroke_width=2)
    for groove in range(5):
        canvas.path(f"M{x + 72 + groove * 6} {y + 54}l-22 22", "#39454F", stroke_width=2)
    canvas.text("TAVREL", (x + 11, y + 32), 16, "#E6EDF1", 700, letter_spacing=2)
    canvas.text("X99", (x + 11, y + 48), 10, SILK, 500, letter_spacing=2)
    screw(canvas, x + sink.width - 10, y + 10, 3.5)
    screw(canvas, x + 11, y + sink.height - 11, 3.5)


def chips(canvas: Canvas) -> None:
    codec = AT["AudioCodec"]
    block(canvas, codec, steel(canvas), "#59646C", 3, 3)
    canvas.rect(codec.inset(3), "#1B2228", radius=2)
    canvas.icon(icons.SPEAKER, 16, GOLD, (codec.center[0], codec.y + 14))
    legend(canvas, "CLAROVA", (codec.center[0], codec.y + 29), 6, color=GOLD)
    for row in range(6):
        for x in 168, 188:
            capacitor(canvas, x, 222 + row * 18, 7, gilded=True)
    chip(canvas, AT["LanChip"], "I218")
    chip(canvas, Box(245, 264, 34, 34), "SIO")
    chip(canvas, Box(484, 448, 24, 24))
    canvas.circle((263, 234), 20, "#000", opacity=0.45).circle((262, 232), 19, PLASTIC, stroke="#3B444C")
    canvas.circle((262, 232), 16, steel(canvas), stroke="#E3E8EB", stroke_width=0.6)
    legend(canvas, "+", (262, 230), 11, color="#3C464E")
    legend(canvas, "CR2032", (262, 239), 6, color="#3C464E")
    for x, y in (579, 110), (579, 124), (579, 138), (579, 152), (222, 126), (222, 142), (500, 404), (500, 420):
        capacitor(canvas, x, y, 5.5)


def headers(canvas: Canvas) -> None:
    for name, box, columns, rows, missing in (("HD_AUDIO1", AT["FrontPanel"], 5, 2, (3, 0)),
                                              ("USB_3_4", AT["FrontUsb"], 5, 2, (4, 1)),
                                              ("TPM1", Box(256, 456, 62, 20), 9, 2, (1, 0)),
                                              ("CHA_FAN1", Box(340, 462, 30, 14), 4, 1, ()),
                                              ("CPU_FAN1", Box(442, 462, 30, 14), 4, 1, ()),
                                              ("PANEL1", Box(536, 456, 38, 20), 5, 2, (4, 0))):
        header(canvas, box, columns, rows, missing)
        legend(canvas, name, (box.center[0], box.y - 4), 6.5)
    header(canvas, AT["FrontUsb3"], 2, 10, (0, 0), rim=USB3_BLUE)
    legend(canvas, "USB3_5_6", (603, 362), 6.5)

    for number in 4, 5:
        box = AT[f"Sata{number}"]
        shadow(canvas, box)
        sata_socket(canvas, box)
        legend(canvas, f"SATA3_{number}", (box.center[0], box.y - 4), 6.5)
    ports = AT["SataPorts"]
    for top, text in (0, "0  1"), (41, "2  3"):
        stack = Box(ports.x, ports.y + top, ports.width, 39)
        block(canvas, stack, canvas.gradient((0, "#232930"), (1, "#363F47")), "#535E67", 4)
        canvas.rect((stack.x + 30, stack.y + 7, 9, 25), "#12161A", radius=1)
        legend(canvas, "SATA3", (stack.x + 12, stack.center[1]), 7, turned=True)
        legend(canvas, text, (stack.x + 22, stack.center[1]), 7, turned=True)


def draw() -> Canvas:
    canvas = Canvas(*AT["Board"][2:], LACQUER)
    for layer in (stage, bare_board, chips, headers, connectors_for_modules, memory_slots, processor_socket, power, chipset,
                  rear_housings):
        layer(canvas)
    return canvas
