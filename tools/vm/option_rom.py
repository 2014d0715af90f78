"""A PCI option ROM that holds one UEFI driver, as a card carries it: the firmware loads and starts the driver when it
finds the card."""

import struct

ROM_SIGNATURE = 0xAA55
EFI_SIGNATURE = 0x0EF1
BOOT_SERVICE_DRIVER = 11
RUNTIME_DRIVER = 12
X64 = 0x8664
UNCOMPRESSED = 0
EFI_CODE = 3
LAST_IMAGE = 0x80
BLOCK = 512

# Signature, size in blocks, EFI signature, subsystem, machine, compression, 8 reserved bytes, image offset, PCIR offset.
HEADER = struct.Struct("<HHIHHH8xHH")
# "PCIR", vendor, device, reserved, length, revision, class code, size in blocks, code revision, code type, indicator,
# reserved.
PCI_DATA = struct.Struct("<4sHHHHB3sHHBBH")
PCI_DATA_OFFSET = 0x1C
IMAGE_OFFSET = 0x40


def option_rom(driver: bytes, vendor: int, device: int, class_code: bytes = bytes([0, 0, 2]),
               subsystem: int = BOOT_SERVICE_DRIVER) -> bytes:
    """`class_code` is programming interface, subclass and class; a network card's by default."""
    blocks = -(-(IMAGE_OFFSET + len(driver) + 1) // BLOCK)
    header = HEADER.pack(ROM_SIGNATURE, blocks, EFI_SIGNATURE, subsystem, X64, UNCOMPRESSED, IMAGE_OFFSET,
                         PCI_DATA_OFFSET)
    pci_data = PCI_DATA.pack(b"PCIR", vendor, device, 0, PCI_DATA.size, 0, class_code, blocks, 0, EFI_CODE,
                             LAST_IMAGE, 0)
    rom = bytearray((header.ljust(PCI_DATA_OFFSET, b"\0") + pci_data).ljust(IMAGE_OFFSET, b"\0") + driver)
    rom.extend(bytes(blocks * BLOCK - len(rom)))
    # The bytes of the whole image add up to zero.
    rom[-1] = -sum(rom) & 0xFF
    return bytes(rom)
