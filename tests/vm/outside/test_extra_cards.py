"""Network cards with their own option ROMs, on networks with nobody on them, beside the one that reaches the servers."""

from collections.abc import Iterator

import pytest

import sample_downloads
from vm import setup
from vm.web_server import WebServer

ROMS = "/usr/lib/ipxe/qemu"
MODEL_REQUEST = "GET /support/Fetchwell.asp?Model=Reference%20Board HTTP/1.1\r\n"


@pytest.fixture
def server(state) -> Iterator[WebServer]:
    with WebServer(sample_downloads.publish(state.site, sample_downloads.site())) as running:
        yield running


def cards_to_nowhere() -> tuple[str, ...]:
    """In slots before the connected card's, so that the firmware finds them first."""
    options: list[str] = []
    for slot, model in enumerate(["rtl8139", "e1000"], start=8):
        options += ["-netdev", f"user,id=nowhere{slot},restrict=on",
                    "-device", f"{model},netdev=nowhere{slot},romfile={ROMS}/efi-{model}.rom,addr={slot:#x}"]
    return tuple(options)


def test_netrova_reaches_the_servers_through_the_card_that_leads_to_them(state, power_on, server):
    machine = setup.enter(power_on(screen="1920x1080", routes=server.routes, extra=cards_to_nowhere()))
    setup.open_tool(machine, "Netrova")
    machine.wait_until(lambda: any(MODEL_REQUEST in request for requests in server.connections for request in requests),
                       "the request for the board's firmware")
    setup.wait_for_offer(machine)
