"""The machine's real drives: what they say of themselves, and their repair before a boot."""

from vm import paths
from vm.boot_options import file_node, load_option


def test_a_drive_is_described_repaired_and_booted(state, power_on):
    state.add_disk("a")
    system = state.add_disk("b", {"loader.bak": (paths.FIRMWARE / "loader.efi").read_bytes()})
    state.variables.set("Boot0010", load_option("Loader", system.hard_drive_node() + file_node("loader.efi"), "mended"))

    log = power_on(probe="drives").log
    log.wait(r"drive: QEMU HARDDISK\ndrive: QM00003\ndrive: 5\d MB\ndrive: Mode 5\n")
    log.wait("without a repair: EFI_NOT_FOUND")
    log.wait(r"loader: Boot0010 \(mended\)")
