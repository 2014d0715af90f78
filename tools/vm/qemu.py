"""The virtual hardware of the reference board, as a QEMU command line."""

import re
from dataclasses import dataclass
from pathlib import Path

from vm import network, paths
from vm.option_rom import RUNTIME_DRIVER, option_rom
from vm.state import FLASH_SIZE, State

SATA_PORTS = 6
FLASH_PART = (0x1AF4, 0x1110)  # ivshmem, a memory controller
OVERLAY_DRIVER = paths.FIRMWARE / "variable_overlay.efi"
DEFAULT_SCREEN = "1920x1080"  # The monitor of refboard/default.scenario.
TEXT_CONSOLE = (1024, 768)  # The mode of the firmware's text console, which the POST messages and their boxes use.


@dataclass
class Hardware:
    screen: str | None = None  # The monitor's native mode, as WxH; otherwise the scenario's.
    memory: str = "1G"
    clock: str | None = None  # What the clock shows at power-on, as 2030-01-31T12:00:00; otherwise the time in UTC.
    volume: Path | None = None  # Dispatched in place of the volume inside refboard.efi.
    routes: tuple[network.Route, ...] = ()  # The servers in reach. Without any, there is no network card.
    extra: tuple[str, ...] = ()  # Further arguments for QEMU.


def escaped(value: object) -> str:
    """For use inside one of QEMU's comma-separated options."""
    return str(value).replace(",", ",,")


def command(state: State, hardware: Hardware) -> list[str]:
    """The caller adds the display, the serial port and the monitor."""
    options = [
        ("-machine", "q35"),
        ("-m", hardware.memory),
        ("-rtc", f"base={hardware.clock or 'utc'}"),
        ("-drive", f"if=pflash,format=raw,readonly=on,file={paths.STOCK_CODE}"),
        ("-drive", f"if=pflash,format=raw,file={escaped(state.variables.path)}"),
        ("-kernel", str(paths.FIRMWARE / "refboard.efi")),
        # The firmware's text console takes this size, which 128 x 40 cells fill. Graphics modes are not bound by it.
        ("-device", "VGA,xres={},yres={}".format(*TEXT_CONSOLE)),
        ("-device", "qemu-xhci,p2=8,p3=8"),
        ("-device", "usb-tablet"),
        ("-object", f"memory-backend-file,id=flash,size={FLASH_SIZE},share=on,mem-path={escaped(state.flash)}"),
        # Its option ROM holds the board's variable overlay, which the firmware starts before any Driver####.
        ("-device", f"ivshmem-plain,memdev=flash,addr=0x10,romfile={escaped(_overlay_rom(state))}"),
        ("-chardev", f"file,id=debug,path={escaped(state.debug_log)}"),
        ("-device", "isa-debugcon,iobase=0x402,chardev=debug"),
        ("-fw_cfg", f"name=opt/tavrel/scenario,file={escaped(_scenario_of_this_run(state, hardware))}"),
    ]
    if hardware.volume:
        options.append(("-fw_cfg", f"name=opt/tavrel/volume,file={escaped(hardware.volume)}"))
    if hardware.routes:
        options.append(("-netdev", ",".join(escaped(option) for option in network.options(hardware.routes))))
        options.append(("-device", "virtio-net-pci,netdev=lan,romfile=,addr=0x11"))
    for bus, device in ("sata", "ide-hd,bus=ide.{}"), ("usb", "usb-storage,removable=on"):
        for port, image in enumerate(state.disks(bus)):
            options.append(("-drive", f"if=none,id={bus}{port},format=raw,file={escaped(image)}"))
            options.append(("-device", f"{device.format(port)},drive={bus}{port}"))
    if state.disc.exists() and (port := len(state.disks("sata"))) < SATA_PORTS:
        options.append(("-drive", f"if=none,id=disc,format=raw,media=cdrom,file={escaped(state.disc)}"))
        options.append(("-device", f"ide-cd,bus=ide.{port},drive=disc"))
    # Named threads let a watcher tell the guest's processors from the rest of QEMU.
    return ["qemu-system-x86_64", "-nodefaults", "-name", "Tavrel,debug-threads=on",
            *(word for pair in options for word in pair), *hardware.extra]


def _overlay_rom(state: State) -> Path:
    path = state.folder / ".overlay.rom"
    path.write_bytes(option_rom(OVERLAY_DRIVER.read_bytes(), *FLASH_PART, bytes([0, 0, 5]), RUNTIME_DRIVER))
    return path


def monitor_mode(state: State, hardware: Hardware) -> tuple[int, int] | None:
    """The width and height of the monitor's native mode, which the driver takes; None for a monitor without EDID."""
    screens = re.findall(r"^\s*screen\s*=\s*(\S+)", _scenario_text(state, hardware), re.MULTILINE)
    mode = screens[-1] if screens else DEFAULT_SCREEN
    return None if mode == "none" else tuple(int(extent) for extent in mode.split("x"))


def _scenario_of_this_run(state: State, hardware: Hardware) -> Path:
    path = state.folder / ".scenario"
    path.write_text(_scenario_text(state, hardware))
    return path


def _scenario_text(state: State, hardware: Hardware) -> str:
    return state.scenario.read_text() + (f"\nscreen = {hardware.screen}\n" if hardware.screen else "\n")
