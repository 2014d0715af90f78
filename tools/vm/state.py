"""What a machine keeps while it is off."""

import shutil
from pathlib import Path

from vm import paths
from vm.disks import Disk
from vm.linux import linux_disk
from vm.variables import VariableStore

FLASH_SIZE = 16 << 20


class State:
    """A folder, made when missing:

    variables.fd   the firmware's variable store
    flash.bin      the board's flash part, which firmware updates write; blank at first
    scenario       the state of the board's parts; refboard/default.scenario explains it
    sata/*.img     up to six drives, on the ports in the order of their names
    usb/*.img      USB sticks
    support.iso    the disc in the drive behind them; without it there is no such drive
    site/          what the board maker's servers offer
    debug.log, serial.log   of the latest run
    """

    def __init__(self, folder: Path):
        self.folder = folder.resolve()
        self.variables = VariableStore(self.folder / "variables.fd")
        self.scenario = self.folder / "scenario"
        self.flash = self.folder / "flash.bin"
        self.disc = self.folder / "support.iso"
        self.site = self.folder / "site"
        self.debug_log = self.folder / "debug.log"
        self.serial_log = self.folder / "serial.log"
        for bus in "sata", "usb":
            (self.folder / bus).mkdir(parents=True, exist_ok=True)
        _copy_if_missing(paths.STOCK_VARIABLES, self.variables.path)
        _copy_if_missing(paths.ROOT / "refboard/default.scenario", self.scenario)
        with self.flash.open("ab") as flash:
            flash.truncate(FLASH_SIZE)

    def set_scenario(self, key: str, value: object) -> None:
        with self.scenario.open("a") as scenario:
            scenario.write(f"{key} = {value}\n")

    def add_disk(self, name: str, files: dict[str, bytes] | None = None, bus: str = "sata", **options) -> Disk:
        return Disk.create(self.folder / bus / f"{name}.img", files, **options)

    def add_linux_disk(self) -> Disk:
        path = self.folder / "sata/linux.img"
        if not path.exists():
            _copy_if_missing(linux_disk().path, path)
        return Disk(path)

    def disks(self, bus: str) -> list[Path]:
        return sorted((self.folder / bus).glob("*.img"))


def _copy_if_missing(source: Path, copy: Path) -> None:
    if not copy.exists():
        shutil.copyfile(source, partial := copy.with_suffix(".partial"))
        partial.rename(copy)
