"""A client of QEMU's machine protocol."""

import json
import socket
from typing import Any


class QmpError(Exception):
    pass


class Qmp:
    def __init__(self, connection: socket.socket):
        self.events: list[str] = []  # Those that arrived up to the latest answer.
        self._stream = connection.makefile("rw", encoding="utf-8")
        self._receive()
        self.call("qmp_capabilities")

    def call(self, command: str, **arguments: Any) -> Any:
        print(json.dumps({"execute": command, "arguments": arguments}), file=self._stream, flush=True)
        while "event" in (message := self._receive()):
            self.events.append(message["event"])
        if "error" in message:
            raise QmpError(f"{command}: {message['error']['desc']}")
        return message["return"]

    def _receive(self) -> dict:
        line = self._stream.readline()
        if not line:
            raise QmpError("QEMU has ended")
        return json.loads(line)
