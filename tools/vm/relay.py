"""Joins the connection on its standard input to a port on loopback, until either side ends."""

import select
import socket
import sys
from contextlib import suppress

# Standard error is the connection too, so a failure must only end it.
with suppress(OSError), socket.socket(fileno=0) as guest:
    server = socket.create_connection(("127.0.0.1", int(sys.argv[1])))
    guest.setblocking(True)
    other_end = {guest: server, server: guest}
    while data := (ready := select.select(list(other_end), [], [])[0][0]).recv(1 << 16):
        other_end[ready].sendall(data)
