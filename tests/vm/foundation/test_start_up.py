"""The driver is dispatched from its volume by real firmware."""

import re
import tomllib
from uuid import uuid4

import pack_volume
from vm import paths
from vm.machine import ANY_SIZE

CELL_WIDTH, CELL_HEIGHT = 8, 19
TEXT_TOP = (768 - 40 * CELL_HEIGHT) // 2


def registrations(machine, when: str) -> str:
    return machine.log.wait(f"{when} start-up: (.*)\n")[1]


def test_everything_is_set_up(power_on):
    machine = power_on(probe="start_up")
    assert not registrations(machine, "before").endswith("form browser at 0")
    machine.log.wait("probe ended: EFI_SUCCESS")
    log = machine.log.text
    assert int(re.search(r"setup data: (\d+) variables", log)[1]) >= 31
    assert re.findall("form browser: (.*)", log) == ["ours"]

    texts = {code: bytes.fromhex(text).decode("utf-16-be") for code, text in re.findall(r"^in (\S+): (.*)", log, re.M)}
    source = tomllib.loads((paths.ROOT / "src/resources/strings.toml").read_text())["Enabled"]
    assert len(texts) == 8 and texts.items() <= source.items()

    # Yellow letters on a blue ground, in exactly the cells that were written.
    line = (100 * CELL_WIDTH, TEXT_TOP + 38 * CELL_HEIGHT, 125 * CELL_WIDTH, TEXT_TOP + 39 * CELL_HEIGHT)

    def written(screen) -> bool:
        colors = sorted(screen.crop(line).getcolors() or [])  # The letters have fewer pixels than their ground.
        if len(colors) != 2:
            return False
        (_, letters), (_, ground) = colors
        return letters == (255, 255, 0) and ground[:2] == (0, 0) and ground[2] > 0

    machine.wait_for_screen(written, "yellow letters on blue in the cells written", ANY_SIZE, name="text")


def test_without_setup_data_nothing_stays_registered(state, power_on):
    volume = state.folder / "bare.fv"
    volume.write_bytes(pack_volume.pack(uuid4(), paths.FIRMWARE / "probe_start_up.efi", []))
    machine = power_on(volume=volume)
    assert registrations(machine, "before") == registrations(machine, "after")
    machine.log.wait("start-up ended: EFI_NOT_FOUND")
    machine.log.wait("board: halted: EFI_NOT_FOUND")


def test_ram_behind_the_pci_window_is_untouched(power_on):
    acpi_registers, marker = 0x600F8040, b"\x11" * 8
    machine = power_on(probe="start_up", memory="2G",
                       extra=("-device", f"loader,addr={acpi_registers},data=0x{marker.hex()},data-len=8"))
    machine.log.wait("ACPI base: 400\n")
    assert machine.read_memory(acpi_registers, 8) == marker


def test_the_volume_for_real_boards_starts_too(power_on):
    power_on(volume=paths.FIRMWARE / "tavrel.fv").log.wait("board: POST begins")


def test_memory_functions(power_on):
    machine = power_on(probe="runtime")
    machine.log.wait("probe ended: EFI_SUCCESS")
    assert "wrong" not in machine.log.text
