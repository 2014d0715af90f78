"""The default disk: Debian's kernel, with a busybox shell on the screen and on the serial port, and Debian's
efibootmgr as the machine's tools/install-packages installed it."""

import re
import shutil
import subprocess
import zlib
from pathlib import Path

import debian
from vm.disks import PARTITION_ENTRY, UNIQUE_GUID, Disk

# The reference board makes a boot option for a partition with this kernel (refboard/boot/disk_options.cpp).
KERNEL = "EFI/linux/vmlinuz.efi"
INITRD = "EFI/linux/initrd.img"

PROMPT = "linux# "
INIT_SCRIPT = Path(__file__).with_name("linux_init.sh")
EFIBOOTMGR = Path("/usr/bin/efibootmgr")
# What the variables and efibootmgr need: efivarfs, and the SATA disks whose partitions its options name. The crypto
# modules are those that sd_mod's checksums ask for by name, which no dependency lists.
MODULES = ("efivarfs", "ahci", "crct10dif_generic", "crc64_rocksoft_generic", "sd_mod")


def device(machine, disk: Disk) -> str:
    """The name that Linux on `machine` has given the disk, such as /dev/sdb, once it has found the disk. Linux names
    disks in the order in which they answer, not in that of their ports, so the disk is known by its partition's GUID."""
    guid = disk.partition_guid().bytes_le.hex()
    where = PARTITION_ENTRY + UNIQUE_GUID
    found = (f"for disk in /sys/block/*; do name=/dev/${{disk##*/}}; "
             f"[ \"$(od -An -tx1 -j{where} -N16 $name 2>/dev/null | tr -d ' \\n')\" = {guid} ] && echo $name; done; true")
    return machine.wait_until(lambda: machine.shell(found), f"Linux to find {disk.path.name}")


def linux_disk() -> Disk:
    """Shared, so not to be changed or booted: State.add_linux_disk makes a copy."""
    recipe = zlib.crc32(Path(__file__).read_bytes() + INIT_SCRIPT.read_bytes() + EFIBOOTMGR.read_bytes())
    return Disk(debian.cached(f"linux-disk-{recipe:08x}", _make_disk) / "linux.img")


def _make_disk(folder: Path) -> None:
    parts = debian.cached("linux-parts-with-disks", _fetch_parts)
    (kernel,) = parts.glob("boot/vmlinuz-*")
    files = {KERNEL: kernel.read_bytes(), INITRD: _initramfs(parts, folder / "root")}
    Disk.create(folder / "linux.img", files, label="LINUX")


def _fetch_parts(folder: Path) -> None:
    module_folders = ("fs/efivarfs", "drivers/ata", "drivers/scsi", "block", "lib", "crypto")
    debian.unpack(debian.first_dependency("linux-image-amd64"), folder, "./boot/vmlinuz-*",
                  *(f"*/kernel/{name}/*.ko" for name in module_folders))
    debian.unpack("busybox-static", folder, "./bin/busybox")


def _module_order(parts: Path) -> list[Path]:
    """MODULES and what they depend on, each after its dependencies, as the modules' own lists say."""
    files = {path.stem.replace("-", "_"): path for path in parts.rglob("*.ko")}
    order: list[Path] = []

    def add(name: str) -> None:
        path = files[name.replace("-", "_")]
        if path in order:
            return
        depends = re.search(rb"depends=([^\0]*)\0", path.read_bytes())
        for dependency in (depends[1].decode().split(",") if depends else []):
            if dependency:
                add(dependency)
        order.append(path)

    for name in MODULES:
        add(name)
    return order


def _copy_program(program: Path, root: Path) -> None:
    """With the libraries that the dynamic loader finds for it on this machine."""
    libraries = re.findall(r"(/\S+) \(0x", subprocess.run(["ldd", program], capture_output=True, text=True,
                                                          check=True).stdout)
    for path in [program, *map(Path, libraries)]:
        copy = root / path.relative_to("/")
        copy.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(path.resolve(), copy)
        copy.chmod(0o755)


def _initramfs(parts: Path, root: Path) -> bytes:
    for name in "bin", "dev", "etc", "proc", "sys", "tmp", "modules":
        (root / name).mkdir(parents=True)
    shutil.copy(parts / "bin/busybox", root / "bin")
    modules = _module_order(parts)
    for path in modules:
        shutil.copy(path, root / "modules")
    (root / "modules/order").write_text("".join(f"{path.name}\n" for path in modules))
    _copy_program(EFIBOOTMGR, root)
    shutil.copyfile(INIT_SCRIPT, root / "init").chmod(0o755)
    names = "\n".join(str(path.relative_to(root)) for path in sorted(root.rglob("*")))
    return subprocess.run(["cpio", "--create", "--format=newc", "--owner=0:0", "--quiet"], cwd=root,
                          input=names.encode(), stdout=subprocess.PIPE, check=True).stdout
