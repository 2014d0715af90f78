"""Drivolan against a server that announces ten gigabytes for the LAN driver, in its HEAD and its GET, and would then
trickle it."""

import threading
import time
from collections.abc import Iterator
from contextlib import suppress

import pytest

import sample_downloads
from vm import setup
from vm.web_server import LoopbackServer, SiteHandler

ARCHIVE = "/Drivers/LAN/Lan (8 x64).zip"  # Of the first system listed.
TOLD = 10 * 1024 ** 3
LAST_YEAR = {"NorvaneSupport/Setup.exe": b"last year's installer",
             "NorvaneSupport/Setup.ini": b"last year's settings",
             "NorvaneSupport/LanDriver.zip": b"last year's driver"}


class TenGigabyteServer(LoopbackServer):
    """The board maker's servers, which tell the LAN driver's length as 10 GB and send a byte of it a second."""

    daemon_threads = True

    def __init__(self):
        super().__init__(_Handler)
        self.files = sample_downloads.site()
        self.requests: list[str] = []
        self.archive_asked = threading.Event()


class _Handler(SiteHandler):
    server: TenGigabyteServer

    def answer(self, path: str, body: bool) -> None:
        self.server.requests.append(f"{self.command} {path}")
        if path == ARCHIVE:
            self.server.archive_asked.set()
            self.send_response(200)
            self.send_header("Content-Length", str(TOLD))
            self.end_headers()
            with suppress(ConnectionError):  # The board hangs up with a reset.
                while body:
                    self.wfile.write(b"x")
                    self.wfile.flush()
                    time.sleep(1)
            return
        data = self.server.files.get(path)
        self.send_response(200 if data is not None else 404)
        self.send_header("Content-Length", str(len(data or b"")))
        self.end_headers()
        if body and data:
            with suppress(ConnectionError):
                self.wfile.write(data)


@pytest.fixture
def server() -> Iterator[TenGigabyteServer]:
    with TenGigabyteServer() as running:
        yield running


def test_ten_gigabytes_are_refused_at_once_and_nothing_is_replaced(state, power_on, server):
    disk = state.add_disk("disk", LAST_YEAR)
    machine = setup.enter(power_on(screen="1024x768", routes=server.routes))
    setup.download_lan_drivers(machine)
    machine.wait_until(server.archive_asked.is_set, "the length of the LAN driver asked for")
    machine.log.wait(r"download: larger than can be kept")
    # At once: while the server trickles its body, the box is up before anything else is asked for.
    machine.wait_for_screen(setup.shows_box, "the box that tells of the refusal", name="too_large")
    assert server.requests[-1] == f"HEAD {ARCHIVE}", "nothing is fetched once a length is too large"
    assert not any(request.startswith("GET /setup/Installer/") for request in server.requests)
    machine.press("enter")
    machine.wait_for_screen(lambda picture: not setup.shows_box(picture), "the page")
    assert {name: disk.read(name) for name in disk.files()} == LAST_YEAR
    assert disk.files(hidden=True) == disk.files(), "no replacement's file is left behind"
