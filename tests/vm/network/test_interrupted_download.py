"""A download that the power cuts short leaves no part of a file under its name, nor any file of the driver's set, and
the next one clears up after it."""

import threading
from collections.abc import Iterator

import pytest

import sample_downloads
from vm import setup
from vm.machine import Machine
from vm.web_server import WebServer

FOLDER = "NorvaneSupport/"


@pytest.fixture
def server(state) -> Iterator[WebServer]:
    with WebServer(sample_downloads.publish(state.site, sample_downloads.site())) as running:
        yield running


def test_a_download_cut_by_the_power_leaves_no_part_of_a_file(state, power_on, server):
    disk = state.add_disk("disk")
    site = sample_downloads.site()
    reached, released = threading.Event(), threading.Event()

    def hold_up_the_first_big_body(data: bytes) -> Iterator[bytes]:
        yield data[:len(data) // 2]
        if len(data) >= 1 << 20 and not reached.is_set():
            reached.set()
            released.wait()
        yield data[len(data) // 2:]

    def download() -> Machine:
        machine = setup.enter(power_on(screen="1024x768", routes=server.routes))
        setup.download_lan_drivers(machine)
        return machine

    server.split = hold_up_the_first_big_body
    machine = download()
    machine.wait_until(reached.is_set, "half of the download")
    machine.screenshot("cut")
    machine.stop()
    released.set()
    expected = {f"{FOLDER}Setup.exe": site["/setup/Installer/Setup.exe"],
                f"{FOLDER}Setup.ini": site["/setup/Installer/Setup.txt"],
                f"{FOLDER}LanDriver.zip": site["/Drivers/LAN/Lan (8 x64).zip"]}
    # None of the driver's files takes its name before all have come: the installer's two, which have, and the cut
    # one wait under hidden names, each with a mark of its folder in the root.
    assert disk.files() == []
    hidden = set(disk.files(hidden=True))
    temporary = {name for name in hidden if name.startswith(FOLDER) and name.endswith(".TMP")}
    marks = {name for name in hidden if "/" not in name and name.endswith(".FLD")}
    assert len(temporary) == len(marks) == 3 and hidden == temporary | marks

    server.split = lambda data: iter([data])
    machine = download()
    setup.look(machine, "downloaded")
    assert {name: disk.read(name) for name in disk.files(hidden=True)} == expected
