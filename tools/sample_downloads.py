"""What the board maker offers for the reference board, on its servers and on the support disc. No driver is real."""

import io
import random
import zipfile
from pathlib import Path

import flash_image

VERSION = "1.30"
FIRMWARE_PATH = f"/BIOS/Reference Board({VERSION})ROM.zip"
DRIVER_MEBIBYTES = 3

MODEL_ANSWER = f"""\
<Product Model="Reference Board">
<Bios Version="P{VERSION}" Type="Normal">
<File OS="BIOS">{FIRMWARE_PATH}</File>
<Description>1. Improves the training of memory modules, and shortens the time to boot.
2. Adds support for new processors.
3. Keeps the fans quieter at idle.</Description>
</Bios>
<Drivers>
<LAN>
<File OS="Windows 8 64bit">/Drivers/LAN/Lan (8 x64).zip</File>
<File OS="Windows 7">/Drivers/LAN/Lan7.zip</File>
<File OS="Linux">/Drivers/LAN/LanLinux.zip</File>
</LAN>
<SATA>
<File OS="Windows 8 64bit">/Drivers/SATA/Floppy8.zip</File>
<File OS="Windows 7">/Drivers/SATA/Floppy7.zip</File>
</SATA>
</Drivers>
</Product>
"""

INSTALLER_LIST = """\
<SupportModel>
<Item Model="Reference Board">
<File Name="Setup_Exe">/Installer/Setup.exe</File>
<File Name="Config">/Installer/Setup.txt</File>
</Item>
</SupportModel>
"""

DISC = {
    "README.TXT": b"The support disc of the reference board.\r\n",
    "SATADRV/txtsetup.oem": b"[Disks]\r\n",
    "SATADRV/x64/storage.inf": b"[Version]\r\n",
    "SATADRV/x64/Signed Files/storage.sys": random.Random(0).randbytes(300_000),
}


def zipped(name: str, contents: bytes) -> bytes:
    archive = io.BytesIO()
    with zipfile.ZipFile(archive, "w") as writer:
        writer.writestr(zipfile.ZipInfo(name), contents, zipfile.ZIP_DEFLATED)  # Undated, so always the same.
    return archive.getvalue()


def site() -> dict[str, bytes]:
    drivers = ["LAN/Lan (8 x64)", "LAN/Lan7", "LAN/LanLinux", "SATA/Floppy8", "SATA/Floppy7"]
    return {
        "/support/DownloadServer.txt": b"europe.norvane.example\n/downloadsite\n192.0.2.82\n",
        "/support/Fetchwell.asp": MODEL_ANSWER.encode(),
        FIRMWARE_PATH: zipped(f"KT40VRZ{VERSION}", flash_image.bare(VERSION)),
        "/setup/Browser.xml": INSTALLER_LIST.encode(),
        "/setup/Installer/Setup.exe": b"This stands for the installer.\r\n" * 1000,
        "/setup/Installer/Setup.txt": b"[Board]\r\nModel=Reference Board\r\n",
        **{f"/Drivers/{name}.zip": zipped("driver.bin", random.Random(name).randbytes(DRIVER_MEBIBYTES << 20))
           for name in drivers},
    }


def publish(folder: Path, files: dict[str, bytes]) -> Path:
    for path, contents in files.items():
        file = folder / path.lstrip("/")
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(contents)
    return folder
