"""Downloads over the firmware's own TCP, from a real web server."""

import itertools
import threading
from collections.abc import Iterator

import pytest

import flash_image
import sample_downloads
from vm import setup
from vm.discs import disc_image
from vm.web_server import WebServer

MODEL_REQUEST = ("GET /support/Fetchwell.asp?Model=Reference%20Board HTTP/1.1\r\n"
                 "Host:www.norvane.example\r\nConnection:Keep-Alive\r\n\r\n")
ARCHIVE_REQUEST = ("{} /downloadsite/BIOS/Reference%20Board%281.30%29ROM.zip HTTP/1.1\r\n"
                   "Host:europe.norvane.example\r\nConnection:Keep-Alive\r\n\r\n")


@pytest.fixture
def server(state) -> Iterator[WebServer]:
    with WebServer(sample_downloads.publish(state.site, sample_downloads.site())) as running:
        yield running


class Halfway:
    """Holds a server up in the middle of the first body of at least that size."""

    def __init__(self, server: WebServer, size: int):
        self._size = size
        self._reached, self._released = threading.Event(), threading.Event()
        server.split = self._split

    def watch_clock(self, machine, picture: str) -> None:
        machine.wait_until(self._reached.is_set, "half of the download")
        for _ in range(3):
            before = machine.settled_screenshot(picture).tobytes()
            machine.wait_for_screen(lambda screen: screen.tobytes() != before, "the clock to tick")
        self._released.set()

    def _split(self, data: bytes) -> Iterator[bytes]:
        yield data[:len(data) // 2]
        if len(data) >= self._size:
            self._reached.set()
            self._released.wait()
        yield data[len(data) // 2:]


def accept_offer(machine, server: WebServer) -> None:
    setup.open_tool(machine, "Netrova")
    machine.wait_until(lambda: any(MODEL_REQUEST in requests for requests in server.connections), "the request")
    setup.take_the_offer(machine)


def test_netrova_flashes_what_it_has_downloaded(state, power_on, server):
    halfway = Halfway(server, 10_000)
    machine = setup.enter(power_on(screen="1920x1080", routes=server.routes))
    accept_offer(machine, server)
    halfway.watch_clock(machine, "downloading")
    setup.finish_the_update(machine)

    assert state.flash.read_bytes() == flash_image.bare("1.30")
    (_lookup, model), archive = server.connections
    assert [model, *archive] == [MODEL_REQUEST, ARCHIVE_REQUEST.format("HEAD"), ARCHIVE_REQUEST.format("GET")]


def test_netrova_goes_on_from_the_stick_after_a_reset(state, power_on, server):
    stick = state.add_disk("stick", {"M5027.ROM": bytes(17 << 20)}, bus="usb")
    state.set_scenario("engine.operation_mode", 4)
    machine = setup.enter(power_on(screen="1024x768", routes=server.routes))
    accept_offer(machine, server)
    setup.look(machine, "staged")
    assert "flash: writing" not in machine.log.text
    machine.press("enter")
    machine.wait_for_reset()
    machine.log.wait("flash: written")
    assert state.flash.read_bytes() == stick.read("M5027.ROM") == flash_image.bare("1.30")


def test_a_staged_update_is_taken_from_its_own_stick_alone(state, power_on, server):
    saved = "M5027.ROM"
    state.add_disk("disk", {saved: flash_image.bare("1.10")})
    stick = state.add_disk("stick", bus="usb")
    state.set_scenario("engine.operation_mode", 4)
    machine = setup.enter(power_on(screen="1024x768", routes=server.routes))
    accept_offer(machine, server)
    setup.look(machine, "staged")
    machine.stop()  # The step is stored before the box shows.

    staged = stick.read(saved)
    stick.delete(saved)
    machine = power_on(screen="1920x1080")
    machine.log.wait("board: POST begins")
    setup.wait_for_box(machine, "missing", "the box that tells of the missing file")
    machine.press("enter")
    machine.log.wait(setup.RUNNING)
    assert "flash: writing" not in machine.log.text
    machine.stop()

    stick.write(saved, staged)
    machine = power_on(screen="1024x768")
    machine.log.wait("flash: written")
    setup.look(machine, "flashed")  # The box takes only keys pressed once it is drawn.
    machine.press("enter")
    machine.wait_for_reset()
    assert state.flash.read_bytes() == staged == flash_image.bare("1.30")


def in_odd_pieces(data: bytes) -> Iterator[bytes]:
    sizes = itertools.cycle([1, 16, 3, 1461, 100_003])
    while data:
        size = next(sizes)
        yield data[:size]
        data = data[size:]


def test_drivers_are_downloaded_and_copied_twice(state, power_on, server):
    disk = state.add_disk("disk")
    stick = state.add_disk("stick", bus="usb")
    state.disc.write_bytes(disc_image(sample_downloads.DISC))
    site = sample_downloads.site()
    halfway = Halfway(server, 1 << 20)
    machine = setup.enter(power_on(screen="1024x768", routes=server.routes))
    setup.open_tool(machine, "SystemDrivers")
    page = setup.look(machine, "page")

    # Closing the list of disks leaves the page as it was, without a word.
    machine.press("enter")
    setup.look(machine, "systems")
    machine.press("enter")
    setup.look(machine, "disks")
    machine.press("esc")
    setup.settle(machine)
    setup.comes_back(machine, page, "closed")

    for first in True, False:
        machine.press("enter")
        setup.look(machine, "systems")
        machine.press(*["down"] * first, "enter")
        setup.look(machine, "disks")
        machine.press("down", "enter")  # The stick is listed first.
        if first:
            halfway.watch_clock(machine, "downloading")
            server.split = in_odd_pieces
        setup.look(machine, "downloaded")
        assert {name: disk.read(name) for name in disk.files()} == {
            "NorvaneSupport/Setup.exe": site["/setup/Installer/Setup.exe"],
            "NorvaneSupport/Setup.ini": site["/setup/Installer/Setup.txt"],
            "NorvaneSupport/LanDriver.zip": site["/Drivers/LAN/Lan7.zip" if first else "/Drivers/LAN/Lan (8 x64).zip"]}

    machine.press("down", "down")
    for _ in range(2):
        machine.press("enter")
        setup.look(machine, "sticks")
        machine.press("enter")
        setup.look(machine, "copied")
        assert {f"SATADRV/{name}": stick.read(name) for name in stick.files()} == {
            name: contents for name, contents in sample_downloads.DISC.items() if name.startswith("SATADRV/")}
