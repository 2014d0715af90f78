"""The board's network. Nothing on it leaves the machine: each address in reach leads to a server on loopback."""

import shlex
import sys
from collections.abc import Iterable
from dataclasses import dataclass
from pathlib import Path

SUBNET = "192.0.2.0/24"  # QEMU keeps .2 and .3 for itself, and the board is .15.
LOOPBACK = "127.0.0.1"
RELAY = Path(__file__).with_name("relay.py")


@dataclass(frozen=True)
class Route:
    address: str  # As the board knows the server.
    port: int
    loopback_port: int


def options(routes: Iterable[Route], name: str = "lan") -> list[str]:
    """For QEMU's -netdev. It forwards more than one connection only to a command, which it starts for each."""
    relay = shlex.join([sys.executable, "-IS", str(RELAY)])
    return ["user", f"id={name}", "restrict=on", "ipv6=off", f"net={SUBNET}",
            *(f"guestfwd=tcp:{route.address}:{route.port}-cmd:{relay} {route.loopback_port}" for route in routes)]
