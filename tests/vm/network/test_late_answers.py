"""A box that comes up once a server has answered late takes only the keys pressed after it is drawn."""

import threading
from collections.abc import Iterator

import pytest

import sample_downloads
from vm import setup
from vm.web_server import WebServer

MODEL_REQUEST = ("GET /support/Fetchwell.asp?Model=Reference%20Board HTTP/1.1\r\n"
                 "Host:www.norvane.example\r\nConnection:Keep-Alive\r\n\r\n")


class HeldAnswer:
    """Holds the answer to one request back until the test lets it go."""

    def __init__(self, server: WebServer, request: str):
        self.reached, self._released = threading.Event(), threading.Event()
        self._server, self._request = server, request
        server.split = self._split

    def release(self) -> None:
        self._released.set()

    def _split(self, data: bytes) -> Iterator[bytes]:
        if any(self._request in requests for requests in self._server.connections):
            self.reached.set()
            self._released.wait()
        yield data


@pytest.fixture
def server(state) -> Iterator[WebServer]:
    with WebServer(sample_downloads.publish(state.site, sample_downloads.site())) as running:
        yield running


def test_enter_typed_before_the_offer_leaves_it_up(state, power_on, server):
    held = HeldAnswer(server, MODEL_REQUEST)
    machine = setup.enter(power_on(screen="1024x768", routes=server.routes))
    setup.open_tool(machine, "Netrova")
    machine.wait_until(held.reached.is_set, "the request for the offer")
    assert not setup.shows_offer(machine.settled_screenshot("waiting"))
    machine.send_key("enter")  # While the server still holds its answer back.
    held.release()
    # Were the Enter typed during the wait taken, it would close the offer, which would then never show.
    setup.look(machine, "offer", until=setup.shows_offer, what="the offer")
    machine.press("esc")
    machine.wait_for_screen(lambda picture: not setup.shows_offer(picture), "the page")
    setup.look(machine, "page")
    requests = [request for connection in server.connections for request in connection]
    assert not any("ROM.zip" in request for request in requests), "the offer was taken"
