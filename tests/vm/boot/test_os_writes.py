"""What Linux writes with Debian's efibootmgr, and reads back, at the next start and the one after it."""

import re
import time

import pytest

from vm import linux, paths, setup
from vm.state import State

EFI_VARIABLES = "/sys/firmware/efi/efivars"
LOADER = "EFI/test/loader.efi"
GLOBAL = "8be4df61-93ca-11d2-aa0d-00e098032b8c"
LOADER_FILE = "\\" + LOADER.replace("/", "\\")


def reboot(machine) -> None:
    machine.serial.wait(linux.PROMPT)  # The one after the last command.
    machine.send_serial("reboot -f\n")
    machine.log.wait("board: POST begins")


def entries(machine) -> dict[str, str]:
    return dict(re.findall(r"^Boot([0-9A-F]{4})\*? (\S+)", machine.shell("efibootmgr"), re.MULTILINE))


def text_of(machine, name: str) -> str:
    return machine.shell(f"cat {EFI_VARIABLES}/{name}-{GLOBAL} | tail -c +5 | tr -d '\\000'")


# The disks take the SATA ports in the order of their names, and the Linux disk is "linux".
@pytest.mark.parametrize("disk_name", ["loader", "boot"], ids=["after_linux", "before_linux"])
def test_an_entry_that_the_order_leaves_out_survives_the_start(state: State, power_on, disk_name):
    state.add_linux_disk()
    loader = state.add_disk(disk_name, {LOADER: (paths.FIRMWARE / "loader.efi").read_bytes()})
    machine = power_on()
    disk = linux.device(machine, loader)
    for name in "LoaderA", "LoaderB":
        machine.shell(f"efibootmgr -q -c -d {disk} -p 1 -l '{LOADER_FILE}' -L {name}")
    made = entries(machine)
    assert made["0001"] == "LoaderA" and made["0002"] == "LoaderB"
    # Linux first, then A: B is in the order no more.
    machine.shell("efibootmgr -q -o 0000,0001")
    reboot(machine)

    kept = entries(machine)
    assert kept["0002"] == "LoaderB" and "UiApp" not in kept.values()
    # The board completes the order with the options that it leaves out.
    assert re.search(r"^BootOrder: 0000,0001,0002$", machine.shell("efibootmgr"), re.MULTILINE)
    machine.shell("efibootmgr -q -n 0002")
    reboot(machine)
    machine.log.wait(r"loader: Boot0002 \(\)")


def test_the_timeout_and_the_languages_are_the_boards(state: State, power_on):
    state.add_linux_disk()
    machine = power_on()
    assert "Timeout: 3 seconds" in machine.shell("efibootmgr")
    assert text_of(machine, "PlatformLang") == "en-US"
    assert text_of(machine, "PlatformLangCodes") == "en-US;zh-chs;zh-cht;es-ES;de-DE;ru-RU;ko-KR;ja-JP"
    assert text_of(machine, "LangCodes") == "engzhospadeuruskorjpn"
    # Only the request for setup, which the board serves.
    assert machine.shell(f"od -An -tx1 {EFI_VARIABLES}/OsIndicationsSupported-{GLOBAL}").split() == \
        ["06", "00", "00", "00", "01", "00", "00", "00", "00", "00", "00", "00"]

    machine.shell("efibootmgr -q --timeout 7")
    assert "Timeout: 7 seconds" in machine.shell("efibootmgr")
    machine.serial.wait(linux.PROMPT)
    machine.send_serial("reboot -f\n")
    machine.log.wait("POST waits 7 s for a key")
    waited = time.monotonic()
    machine.log.wait(r"loader: |EFI stub|status: progress 0x03051001")
    assert time.monotonic() - waited >= 6.5, "the POST wait ended early"
    assert machine.shell("efibootmgr").count("Timeout: 7 seconds") == 1

    # In setup too.
    machine.send_serial("reboot -f\n")
    setup.enter(machine)
    setup.go_to_tab(machine, "Boot")
    setup.look(machine, "boot_page")


def write_text(machine, name: str, text: str) -> str:
    """Writes a language code as Linux tools do, with its terminator, and answers the write's exit status."""
    staged = f"/tmp/{name}"
    machine.shell(f"printf '\\007\\000\\000\\000{text}\\000' > {staged}")
    return machine.shell(f"dd if={staged} of={EFI_VARIABLES}/{name}-{GLOBAL} bs=64 conv=notrunc 2>/dev/null; echo $?")


def test_the_system_can_choose_only_a_language_that_the_board_shows(state: State, power_on):
    state.add_linux_disk()
    machine = power_on()
    machine.log.wait("board: POST begins")
    for refused in "de", "xx":
        assert write_text(machine, "PlatformLang", refused) != "0", f"{refused} was taken"
        assert text_of(machine, "PlatformLang") == "en-US"
    assert write_text(machine, "PlatformLang", "de-DE") == "0"
    assert (text_of(machine, "PlatformLang"), text_of(machine, "Lang")) == ("de-DE", "deu")
    machine.serial.wait(linux.PROMPT)
    machine.send_serial("reboot -f\n")
    setup.enter(machine)
    setup.look(machine, "in_german")
    machine.stop()

    machine = power_on()
    assert (text_of(machine, "PlatformLang"), text_of(machine, "Lang")) == ("de-DE", "deu")
    assert write_text(machine, "Lang", "fra") != "0"
    assert write_text(machine, "Lang", "spa") == "0"
    assert (text_of(machine, "PlatformLang"), text_of(machine, "Lang")) == ("es-ES", "spa")
