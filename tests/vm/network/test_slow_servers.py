"""Drivolan against a server that trickles, stalls or sends a file of untold length in chunks, or that trickles the
answer that tells the file's length."""

import random
import threading
from collections.abc import Iterator
from contextlib import suppress

import pytest

import sample_downloads
from vm import setup
from vm.setup import shows_box
from vm.web_server import LoopbackServer, SiteHandler

SLOW_PATH = "/Drivers/LAN/Lan (8 x64).zip"
SAVED = "NorvaneSupport/LanDriver.zip"
OLD = b"the driver of last year"
TRICKLE_PAUSE = 20.0  # Seconds between two bytes.
CHUNK = 16 << 10
CHUNK_PAUSE = 0.3


class SlowServer(LoopbackServer):
    """The board maker's servers, where one file comes slowly in the way that `sending` names."""

    daemon_threads = True

    def __init__(self, sending: str):
        super().__init__(_Handler)
        self.files = sample_downloads.site()
        self.files[SLOW_PATH] = sample_downloads.zipped("driver.bin", random.Random(1).randbytes(256 << 10))
        self.sending = sending
        self.halfway = threading.Event()  # Half of the slow file is out, or the first byte of its trickled length.
        self.chunks_sent = 0
        self.closing = threading.Event()

    def __exit__(self, *_) -> None:
        self.closing.set()
        super().__exit__()


class _Handler(SiteHandler):
    server: SlowServer

    def answer(self, path: str, body: bool) -> None:
        if not body and self.server.sending == "trickled_length" and path == SLOW_PATH:
            with suppress(ConnectionError):
                self._trickle_header(self.server.files[SLOW_PATH])
            return
        data = self.server.files.get(path)
        if data is None:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        slow = path == SLOW_PATH
        self.send_response(200)
        if slow and self.server.sending == "chunks":
            self.send_header("Transfer-Encoding", "chunked")
        else:
            self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if not body:
            return
        with suppress(ConnectionError):  # The board hangs up with a reset.
            self._send(data) if not slow else getattr(self, f"_send_{self.server.sending}")(data)

    def _send(self, data: bytes) -> None:
        self.wfile.write(data)
        self.wfile.flush()

    def _send_trickle(self, data: bytes) -> None:
        half = len(data) // 2
        self._send(data[:half])
        self.server.halfway.set()
        for at in range(half, len(data)):
            if self.server.closing.wait(TRICKLE_PAUSE):
                return
            self._send(data[at:at + 1])

    def _trickle_header(self, data: bytes) -> None:
        header = b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % len(data)
        self._send(header[:1])
        self.server.halfway.set()
        for at in range(1, len(header)):
            if self.server.closing.wait(TRICKLE_PAUSE):
                return
            self._send(header[at:at + 1])

    def _send_stall(self, data: bytes) -> None:
        self._send(data[:len(data) // 2])
        self.server.halfway.set()
        self.server.closing.wait()

    def _send_chunks(self, data: bytes) -> None:
        for at in range(0, len(data), CHUNK):
            piece = data[at:at + CHUNK]
            self._send(b"%x\r\n%b\r\n" % (len(piece), piece))
            self.server.chunks_sent += 1
            if self.server.closing.wait(CHUNK_PAUSE):
                return
        self._send(b"0\r\n\r\n")


@pytest.fixture
def server(request) -> Iterator[SlowServer]:
    with SlowServer(request.param) as running:
        yield running


def middle(picture):
    """The box, without the clock below it."""
    return picture.crop((0, picture.height // 4, picture.width, picture.height * 3 // 4))


def box_stays_until_enter(machine, name: str, why: str, seconds: float) -> None:
    """The box that tells the outcome is still up after a while, and Enter, pressed after it showed, closes it."""
    machine.wait_for_screen(shows_box, f"the box of {name}")
    machine.let_run(seconds)
    assert shows_box(machine.settled_screenshot(name)), why
    machine.press("enter")
    machine.wait_for_screen(lambda picture: not shows_box(picture), "the page")


# The file itself, or before it the answer that tells its length.
@pytest.mark.parametrize("server, screen", [("trickle", "1024x768"), ("trickle", "1920x1080"),
                                            ("trickled_length", "1920x1080")], indirect=["server"])
def test_esc_stops_a_trickle_within_a_second_and_keeps_the_old_file(state, power_on, server, screen):
    disk = state.add_disk("disk", {SAVED: OLD})
    machine = setup.enter(power_on(screen=screen, routes=server.routes))
    setup.download_lan_drivers(machine)
    machine.wait_until(server.halfway.is_set, "the trickle")
    machine.screenshot("trickling")
    machine.send_key("esc")
    stopped = machine.log.wait(r"download: stopped (\d+) ms after Esc")
    assert int(stopped[1]) < 1000
    box_stays_until_enter(machine, "cancelled", "the Esc that stopped the download closed the box", seconds=1)
    assert disk.read(SAVED) == OLD


@pytest.mark.parametrize("server", ["stall"], indirect=True)
def test_a_key_during_a_stalled_download_leaves_the_failure_box_up(state, power_on, server):
    disk = state.add_disk("disk", {SAVED: OLD})
    machine = setup.enter(power_on(screen="1024x768", routes=server.routes))
    setup.download_lan_drivers(machine)
    machine.wait_until(server.halfway.is_set, "half of the file")
    machine.send_key("enter")
    machine.log.wait(r"download: (failed|too slow)")
    box_stays_until_enter(machine, "failed", "the key typed during the download closed the box", seconds=2)
    assert disk.read(SAVED) == OLD


@pytest.mark.parametrize("server", ["chunks"], indirect=True)
def test_a_file_of_untold_length_shows_how_much_has_come(state, power_on, server):
    disk = state.add_disk("disk")
    machine = setup.enter(power_on(screen="1920x1080", routes=server.routes))
    setup.download_lan_drivers(machine)
    machine.wait_until(lambda: server.chunks_sent >= 2, "the first chunks")
    early = machine.wait_for_screen(shows_box, "the progress box")
    machine.screenshot("received_early")
    machine.wait_for_screen(lambda picture: middle(picture) != middle(early), "the box to show more")
    machine.screenshot("received_later")
    setup.look(machine, "downloaded")
    assert disk.read(SAVED) == server.files[SLOW_PATH]
