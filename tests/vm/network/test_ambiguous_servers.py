"""Drivolan and Netrova against a server that tells a file's length twice over, and beside a card whose routes lead to
a server that takes every connection and never answers."""

import socket
import threading
from collections.abc import Iterator
from contextlib import suppress

import pytest

import flash_image
import sample_downloads
from vm import network, setup
from vm.network import LOOPBACK, Route
from vm.web_server import ADDRESSES, HTTP_PORT, LoopbackServer, SiteHandler, WebServer

INSTALLER = "/setup/Installer/Setup.exe"
SAVED = "NorvaneSupport/Setup.exe"
OLD = b"the installer of last year"
TOLD_FIRST = 1000


class TwiceToldServer(LoopbackServer):
    """The board maker's servers, which tell the installer's length first as 1,000 bytes and then as it is."""

    daemon_threads = True

    def __init__(self):
        super().__init__(_Handler)
        self.files = sample_downloads.site()
        self.installer_sent = threading.Event()


class _Handler(SiteHandler):
    server: TwiceToldServer

    def answer(self, path: str, body: bool) -> None:
        data = self.server.files.get(path)
        if data is None:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(200)
        if path == INSTALLER:
            self.send_header("Content-Length", str(TOLD_FIRST))
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body:
            with suppress(ConnectionError):  # The board hangs up with a reset.
                self.wfile.write(data)
                self.wfile.flush()
            if path == INSTALLER:
                self.server.installer_sent.set()


class SilentServer:
    """Takes every connection and never says a word, as a wall on the way may."""

    def __init__(self):
        self._listener = socket.create_server((LOOPBACK, 0))
        self.routes = tuple(Route(address, HTTP_PORT, self._listener.getsockname()[1]) for address in ADDRESSES)
        self.connections: list[socket.socket] = []

    def __enter__(self) -> "SilentServer":
        threading.Thread(target=self._take, daemon=True).start()
        return self

    def __exit__(self, *_) -> None:
        self._listener.close()
        for connection in self.connections:
            connection.close()

    def card(self) -> tuple[str, ...]:
        """In a slot before the other card's, so that the firmware finds it first."""
        options = ",".join(network.options(self.routes, name="silent"))
        return ("-netdev", options, "-device", "virtio-net-pci,netdev=silent,romfile=,addr=0x8")

    def _take(self) -> None:
        with suppress(OSError):
            while True:
                self.connections.append(self._listener.accept()[0])


@pytest.fixture
def twice_told() -> Iterator[TwiceToldServer]:
    with TwiceToldServer() as running:
        yield running


@pytest.fixture
def server(state) -> Iterator[WebServer]:
    with WebServer(sample_downloads.publish(state.site, sample_downloads.site())) as running:
        yield running


@pytest.fixture
def silent() -> Iterator[SilentServer]:
    with SilentServer() as running:
        yield running


def test_a_file_told_with_two_lengths_is_refused_and_the_old_one_stays(state, power_on, twice_told):
    disk = state.add_disk("disk", {SAVED: OLD})
    machine = setup.enter(power_on(screen="1024x768", routes=twice_told.routes))
    setup.download_lan_drivers(machine)
    machine.log.wait(r"download: failed")
    machine.wait_for_screen(setup.shows_box, "the box that tells of the failure")
    setup.look(machine, "refused")
    machine.wait_until(twice_told.installer_sent.is_set, "the installer sent whole")
    assert disk.read(SAVED) == OLD
    machine.press("enter")
    machine.wait_for_screen(lambda picture: not setup.shows_box(picture), "the page")


def test_drivolan_goes_over_the_card_whose_server_answers(state, power_on, server, silent):
    disk = state.add_disk("disk")
    site = sample_downloads.site()
    machine = setup.enter(power_on(screen="1024x768", routes=server.routes, extra=silent.card()))
    setup.download_lan_drivers(machine)
    setup.look(machine, "downloaded")
    assert {name: disk.read(name) for name in disk.files()} == {
        "NorvaneSupport/Setup.exe": site["/setup/Installer/Setup.exe"],
        "NorvaneSupport/Setup.ini": site["/setup/Installer/Setup.txt"],
        "NorvaneSupport/LanDriver.zip": site["/Drivers/LAN/Lan (8 x64).zip"]}
    machine.wait_for_screen(lambda picture: not setup.shows_box(picture), "the page without a box", name="page")


def test_netrova_goes_over_the_card_whose_server_answers(state, power_on, server, silent):
    machine = setup.enter(power_on(screen="1920x1080", routes=server.routes, extra=silent.card()))
    setup.open_tool(machine, "Netrova")
    machine.wait_until(lambda: any("GET /support/Fetchwell.asp" in request for requests in server.connections
                                   for request in requests), "the request for the board's firmware")
    setup.take_the_offer(machine)
    setup.finish_the_update(machine)
    assert state.flash.read_bytes() == flash_image.bare("1.30")
