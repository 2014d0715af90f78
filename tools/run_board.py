"""Boots the reference board in QEMU. Settings, disks and the scenario are kept in the state folder between runs."""

import argparse
import os
import re
import socket
import subprocess
from contextlib import ExitStack, suppress
from pathlib import Path

import flash_image
import sample_downloads
from vm import network, paths, qemu
from vm.discs import disc_image
from vm.mail_server import MailServer
from vm.state import State
from vm.web_server import WebServer

KEYS = """\
While the POST screen shows:  Delete or F2  setup    F11  boot menu    F6  firmware update    Tab  messages
Without a key, Linux starts. In setup, F12 saves a picture of the screen on the USB stick."""
VNC_PORT = 5900
STICK_MEBIBYTES = 256


def screen_size(text: str) -> str:
    if not re.fullmatch(r"\d{3,4}x\d{3,4}", text):
        raise argparse.ArgumentTypeError(f"{text!r} is not a size such as 1024x768")
    return text


def parse_options() -> argparse.Namespace:
    parser = argparse.ArgumentParser(prog="./run", description=__doc__)
    parser.add_argument("--screen", type=screen_size, metavar="WxH",
                        help="the monitor's native mode: 1920x1080 (the default), 1920x1200 or 1024x768")
    parser.add_argument("--state", type=Path, default=paths.ROOT / "state", metavar="DIR",
                        help="the state folder, made when missing (default: state)")
    parser.add_argument("--headless", action="store_true", help="no window and no VNC")
    parser.add_argument("--qmp", type=Path, metavar="SOCKET", help="serve QEMU's machine protocol on this socket")
    parser.add_argument("--serial", type=Path, metavar="FILE",
                        help="where the serial port's output goes (default: serial.log in the state folder)")
    return parser.parse_args()


def free_vnc_display() -> int:
    for display in range(100):
        with socket.socket() as listener, suppress(OSError):
            listener.bind(("127.0.0.1", VNC_PORT + display))
            return display
    raise SystemExit("No port is free for VNC.")


def choose_display(headless: bool) -> tuple[list[str], str]:
    """QEMU's arguments, and where the user finds the screen."""
    if headless:
        return ["-display", "none"], "without a screen"
    if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
        return ["-display", "gtk"], "in a window"
    display = free_vnc_display()
    return ["-display", f"vnc=127.0.0.1:{display}"], f"on VNC, at 127.0.0.1 port {VNC_PORT + display}"


def start_servers(state: State, running: ExitStack) -> tuple[network.Route, ...]:
    """The board maker's servers, on loopback. They stop when `running` closes."""
    mail = running.enter_context(MailServer(state.folder / "mail"))
    print(f"Support requests land in {mail.folder}.")
    if not state.site.exists():
        sample_downloads.publish(state.site, sample_downloads.site())
    return mail.route, *running.enter_context(WebServer(state.site)).routes


def run(options: argparse.Namespace, running: ExitStack) -> int:
    state = State(options.state)
    if not state.disks("sata"):
        print("Making the Linux disk.", flush=True)
        state.add_linux_disk()
    if not state.disks("usb"):
        files = {"KT40VRZ1.30": flash_image.bare("1.30")}
        state.add_disk("stick", files, bus="usb", mebibytes=STICK_MEBIBYTES, label="STICK")
    if not state.disc.exists():
        state.disc.write_bytes(disc_image(sample_downloads.DISC))

    hardware = qemu.Hardware(screen=options.screen, routes=start_servers(state, running))
    display, where = choose_display(options.headless)
    command = [*qemu.command(state, hardware), *display,
               "-chardev", f"file,id=serial,path={qemu.escaped(options.serial or state.serial_log)}",
               "-serial", "chardev:serial"]
    if options.qmp:
        command += ["-qmp", f"unix:{qemu.escaped(options.qmp)},server=on,wait=off"]
    print(f"The board is starting {where}. Ctrl+C here switches it off.\n{KEYS}\nIts state and logs: {state.folder}",
          flush=True)
    # However this process ends, QEMU ends with it.
    return subprocess.call(["setpriv", "--pdeathsig", "TERM", *command])


def main() -> None:
    with ExitStack() as running, suppress(KeyboardInterrupt):
        raise SystemExit(run(parse_options(), running))


if __name__ == "__main__":
    main()
