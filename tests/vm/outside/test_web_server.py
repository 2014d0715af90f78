"""Netrova and Drivolan against Debian's nginx, which may end every connection after its answer, or send every body in
chunks, as HTTP/1.1 lets a server do."""

import os
import socket
import subprocess

import flash_image
import sample_downloads
from vm import setup
from vm.network import LOOPBACK, Route
from vm.state import State
from vm.web_server import ADDRESSES, HTTP_PORT

NGINX = "/usr/sbin/nginx"
# Replacing a text that no file holds changes no byte, but nginx then no longer knows a body's length beforehand.
NOWHERE = "No file of the site holds this text."
ARCHIVE = "/downloadsite/BIOS/Reference%20Board%281.30%29ROM.zip HTTP/1.1"
NETROVA_REQUESTS = ["GET /support/DownloadServer.txt HTTP/1.1", "GET /support/Fetchwell.asp?Model=Reference%20Board "
                    "HTTP/1.1", f"HEAD {ARCHIVE}", f"GET {ARCHIVE}"]

CONFIGURATION = """\
daemon off;
worker_processes 1;
pid nginx.pid;
error_log error.log;
events {{ worker_connections 64; }}
http {{
    log_format requests '$connection $sent_http_transfer_encoding $request';
    access_log requests.log requests;
    client_body_temp_path temp;
    proxy_temp_path temp;
    fastcgi_temp_path temp;
    uwsgi_temp_path temp;
    scgi_temp_path temp;
    keepalive_timeout {keepalive_timeout};
    server {{
        listen {address}:{port};
        root {site};
        location /downloadsite/ {{ alias {site}/; }}
        {chunking}
    }}
}}
"""


class Nginx:
    """The board maker's servers, at all their addresses: one nginx on loopback, which serves the site's folder."""

    def __init__(self, state: State, keep_alive: bool, chunked: bool):
        self.folder = state.folder / "nginx"
        (self.folder / "temp").mkdir(parents=True)
        site = sample_downloads.publish(state.site, sample_downloads.site())
        # nginx takes over a socket that listens already, so there is no port to guess and no start-up to wait for.
        self._socket = socket.create_server((LOOPBACK, 0))
        port = self._socket.getsockname()[1]
        self.routes = tuple(Route(address, HTTP_PORT, port) for address in ADDRESSES)
        chunking = f"sub_filter_types *; sub_filter '{NOWHERE}' '{NOWHERE}';" if chunked else ""
        (self.folder / "nginx.conf").write_text(CONFIGURATION.format(
            keepalive_timeout=75 if keep_alive else 0, address=LOOPBACK, port=port, site=site, chunking=chunking))
        self._process: subprocess.Popen | None = None

    def __enter__(self) -> "Nginx":
        descriptor = self._socket.fileno()
        self._process = subprocess.Popen(
            [NGINX, "-p", f"{self.folder}/", "-c", "nginx.conf", "-e", "error.log"], stdin=subprocess.DEVNULL,
            env={**os.environ, "NGINX": f"{descriptor};"}, pass_fds=(descriptor,))
        return self

    def __exit__(self, *_) -> None:
        self._socket.close()
        ended_early = self._process.poll()
        self._process.terminate()
        self._process.wait(timeout=30)
        assert ended_early is None, (self.folder / "error.log").read_text()

    def requests(self) -> list[tuple[str, str, str]]:
        """Each request's connection, the transfer coding of its answer ("-" for none) and its request line."""
        log = self.folder / "requests.log"
        # nginx makes its log once it runs, and may be writing a line as it is read: only whole lines count.
        lines = log.read_text().split("\n")[:-1] if log.exists() else []
        return [tuple(line.split(" ", 2)) for line in lines]


def netrova_flashes(machine, nginx: Nginx, state: State) -> None:
    setup.open_tool(machine, "Netrova")
    machine.wait_until(lambda: len(nginx.requests()) >= 2, "the firmware's description")
    setup.take_the_offer(machine)
    setup.finish_the_update(machine)
    assert state.flash.read_bytes() == flash_image.bare(sample_downloads.VERSION)
    assert [line for _, _, line in nginx.requests()] == NETROVA_REQUESTS


def drivolan_downloads(machine, disk) -> None:
    site = sample_downloads.site()
    setup.open_tool(machine, "SystemDrivers")
    machine.press("enter")
    setup.look(machine, "systems")
    machine.press("down", "enter")
    setup.look(machine, "disks")
    machine.press("down", "enter")  # The stick is listed first.
    setup.look(machine, "downloaded")
    assert {name: disk.read(name) for name in disk.files()} == {
        "NorvaneSupport/Setup.exe": site["/setup/Installer/Setup.exe"],
        "NorvaneSupport/Setup.ini": site["/setup/Installer/Setup.txt"],
        "NorvaneSupport/LanDriver.zip": site["/Drivers/LAN/Lan7.zip"]}


def flash_and_download(state: State, power_on, **server) -> list[tuple[str, str, str]]:
    """Netrova through to the flash, and after the reset Drivolan. Answers what nginx was asked."""
    disk = state.add_disk("disk")
    state.add_disk("stick", bus="usb")
    with Nginx(state, **server) as nginx:
        machine = setup.enter(power_on(screen="1024x768", routes=nginx.routes))
        netrova_flashes(machine, nginx, state)
        drivolan_downloads(setup.enter(machine), disk)
        return nginx.requests()


def test_servers_that_end_every_connection(state, power_on):
    requests = flash_and_download(state, power_on, keep_alive=False, chunked=False)
    connections = [connection for connection, _, _ in requests]
    assert len(set(connections)) == len(connections)


def test_servers_that_send_chunks(state, power_on):
    requests = flash_and_download(state, power_on, keep_alive=True, chunked=True)
    assert {coding for _, coding, line in requests if line.startswith("GET")} == {"chunked"}
    connections = [connection for connection, _, _ in requests[:4]]
    assert connections[0] == connections[1] and connections[2] == connections[3]


def test_servers_that_keep_connections_and_tell_lengths(state, power_on):
    requests = flash_and_download(state, power_on, keep_alive=True, chunked=False)
    assert {coding for _, coding, _ in requests} == {"-"}
    connections = [connection for connection, _, _ in requests[:4]]
    assert connections[0] == connections[1] and connections[2] == connections[3]
