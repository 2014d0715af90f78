"""Where things are, each in the picture of its view. The board lies with its rear panel at the top."""

from kit import Box

BOARD = {
    "Board": Box(0, 0, 774, 607),
    "Dimmed": Box(97, 5, 589, 491),  # Behind a close-up.

    "Chipset": Box(244, 346, 102, 88),
    "PowerPhases": Box(346, 141, 170, 50),
    "AudioCodec": Box(160, 146, 36, 36),
    "LanChip": Box(248, 152, 28, 28),
    "AtxPower": Box(590, 166, 26, 120),
    "CpuPower": Box(590, 102, 26, 44),
    "Cpu": Box(381, 232, 100, 112),
    "DimmA1": Box(526, 147, 14, 268),
    "DimmB1": Box(550, 147, 14, 268),
    "Sata4": Box(392, 410, 38, 16),
    "Sata5": Box(440, 410, 38, 16),

    # A connector, and then what it holds.
    "Pcie1": Box(216, 168, 18, 188),
    "Card": Box(209, 94, 31, 256),
    "MiniSlot": Box(462, 109, 62, 15),
    "MiniCard": Box(464, 65, 62, 43),
    "M2Socket": Box(287, 127, 48, 16),
    "M2Module": Box(287, 127, 48, 202),

    "RearPanel": Box(232, 63, 341, 74),
    "SataPorts": Box(590, 368, 40, 80),
    "FrontPanel": Box(166, 456, 38, 20),
    "FrontUsb": Box(392, 456, 38, 20),
    "FrontUsb3": Box(592, 300, 22, 52),
}

REAR_PANEL = {
    "Usb2": Box(8, 47, 55, 23),
    "Usb1": Box(8, 76, 55, 23),
    "Ps2": Box(12, 112, 45, 42),
    "ClearCmos": Box(158, 118, 32, 32),
    "Esata": Box(203, 127, 66, 25),
    "Usb3Port1": Box(283, 100, 55, 23),
    "Usb3Port2": Box(283, 129, 55, 23),
    "Lan1": Box(284, 57, 52, 35),
    "Usb3Port3": Box(359, 100, 55, 23),
    "Usb3Port4": Box(359, 129, 55, 23),
    "Lan2": Box(360, 57, 52, 35),
    "Usb3A2": Box(436, 100, 55, 23),
    "Usb3A1": Box(436, 129, 55, 23),
    "CentralBass": Box(518, 30, 40, 39),
    "RearSpeaker": Box(518, 72, 40, 39),
    "Spdif": Box(518, 114, 40, 39),
    "LineIn": Box(560, 30, 40, 39),
    "LineOut": Box(560, 72, 40, 39),
    "Microphone": Box(560, 114, 40, 39),
}

SATA_PORTS = {
    "Sata0": Box(306, 44, 100, 36),
    "Sata1": Box(306, 88, 100, 36),
    "Sata2": Box(84, 44, 100, 36),
    "Sata3": Box(84, 88, 100, 36),
}

# The sockets of the case, which a header's cable leads to.
FRONT = {
    "FrontMicrophone": Box(268, 62, 40, 39),
    "Headphone": Box(348, 62, 40, 39),
    "Usb3": Box(256, 70, 55, 23),
    "Usb4": Box(345, 70, 55, 23),
    "Usb3Port5": Box(256, 70, 55, 23),
    "Usb3Port6": Box(345, 70, 55, 23),
}

AREAS = BOARD | REAR_PANEL | SATA_PORTS | FRONT
