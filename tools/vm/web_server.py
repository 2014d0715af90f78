"""The board maker's web and download servers: one HTTP server on loopback, which serves a folder."""

import threading
from collections.abc import Callable, Iterator
from contextlib import suppress
from functools import partial
from http.server import BaseHTTPRequestHandler, SimpleHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path
from typing import BinaryIO, Self
from urllib.parse import unquote

from vm.network import LOOPBACK, Route

ADDRESSES = [f"192.0.2.{host}" for host in range(80, 85)]  # The defaults of cmake/settings.cmake.
HTTP_PORT = 80


class LoopbackServer(ThreadingHTTPServer):
    """An HTTP server on loopback that the board reaches at its servers' addresses. Runs inside a `with` statement."""

    def __init__(self, handler):
        super().__init__((LOOPBACK, 0), handler)
        self.routes = tuple(Route(address, HTTP_PORT, self.server_port) for address in ADDRESSES)

    def __enter__(self) -> Self:
        threading.Thread(target=self.serve_forever, args=(0.05,), daemon=True).start()
        return self

    def __exit__(self, *_) -> None:
        self.shutdown()
        self.server_close()


class SiteHandler(BaseHTTPRequestHandler):
    """Answers a HEAD as the GET of the same path would, but without its body: a scenario's server says in `answer`
    what it tells, for a path of the board maker's download site."""

    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def do_HEAD(self) -> None:
        self.answer(self.site_path(), body=False)

    def do_GET(self) -> None:
        self.answer(self.site_path(), body=True)

    def log_message(self, *_) -> None:
        pass

    def site_path(self) -> str:
        return unquote(self.path.split("?")[0]).removeprefix("/downloadsite")

    def answer(self, path: str, body: bool) -> None:
        raise NotImplementedError


class WebServer(LoopbackServer):
    """Serves a folder."""

    def __init__(self, folder: Path):
        super().__init__(partial(_Handler, directory=str(folder)))
        # For each connection, its requests as they came.
        self.connections: list[list[str]] = []
        # Cuts what is to be written into the pieces that are sent. It may also wait between them.
        self.split: Callable[[bytes], Iterator[bytes]] = lambda data: iter([data])


class _RequestRecorder:
    def __init__(self, source: BinaryIO):
        self.requests: list[str] = []
        self.close = source.close
        self._source = source
        self._request = b""

    def readline(self, limit: int) -> bytes:
        self._request += (line := self._source.readline(limit))
        if line == b"\r\n":
            self.requests.append(self._request.decode("latin-1"))
            self._request = b""
        return line


class _Handler(SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def handle(self) -> None:
        self.rfile = _RequestRecorder(self.rfile)
        self.server.connections.append(self.rfile.requests)
        self.wfile.write = self._send
        with suppress(ConnectionError):  # The board hangs up with a reset.
            super().handle()

    def translate_path(self, path: str) -> str:
        return super().translate_path(path.removeprefix("/downloadsite"))

    def copyfile(self, source, outputfile) -> None:
        outputfile.write(source.read())

    def log_message(self, *_) -> None:
        pass

    def _send(self, data: bytes) -> None:
        for piece in self.server.split(data):
            self.connection.sendall(piece)
