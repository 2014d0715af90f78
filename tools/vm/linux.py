"""The default disk: Debian's kernel, with a busybox shell on the screen and on the serial port."""

import shutil
import subprocess
import zlib
from pathlib import Path

import debian
from vm.disks import Disk

# The reference board makes a boot option for a partition with this kernel (refboard/boot/disk_options.cpp).
KERNEL = "EFI/linux/vmlinuz.efi"
INITRD = "EFI/linux/initrd.img"

PROMPT = "linux# "
INIT_SCRIPT = Path(__file__).with_name("linux_init.sh")


def linux_disk() -> Disk:
    """Shared, so not to be changed or booted: State.add_linux_disk makes a copy."""
    recipe = zlib.crc32(Path(__file__).read_bytes() + INIT_SCRIPT.read_bytes())
    return Disk(debian.cached(f"linux-disk-{recipe:08x}", _make_disk) / "linux.img")


def _make_disk(folder: Path) -> None:
    parts = debian.cached("linux-parts", _fetch_parts)
    (kernel,) = parts.glob("boot/vmlinuz-*")
    files = {KERNEL: kernel.read_bytes(), INITRD: _initramfs(parts, folder / "root")}
    Disk.create(folder / "linux.img", files, label="LINUX")


def _fetch_parts(folder: Path) -> None:
    debian.unpack(debian.first_dependency("linux-image-amd64"), folder, "./boot/vmlinuz-*", "*/efivarfs.ko")
    debian.unpack("busybox-static", folder, "./bin/busybox")


def _initramfs(parts: Path, root: Path) -> bytes:
    for name in "bin", "dev", "etc", "proc", "sys", "tmp":
        (root / name).mkdir(parents=True)
    shutil.copy(parts / "bin/busybox", root / "bin")
    shutil.copy(next(parts.rglob("efivarfs.ko")), root)
    shutil.copyfile(INIT_SCRIPT, root / "init").chmod(0o755)
    names = "\n".join(str(path.relative_to(root)) for path in sorted(root.rglob("*")))
    return subprocess.run(["cpio", "--create", "--format=newc", "--owner=0:0", "--quiet"], cwd=root,
                          input=names.encode(), stdout=subprocess.PIPE, check=True).stdout
