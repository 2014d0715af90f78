"""The support department's mail server, on loopback."""

import asyncio
import threading
from pathlib import Path

from aiosmtpd.smtp import SMTP

from vm import network

ADDRESS = "192.0.2.25"  # As refboard/mail/smtp.cpp knows it.
PORT = 25


class MailServer:
    """Runs within a `with` statement, and keeps each mail in the folder as NUMBER.eml."""

    def __init__(self, folder: Path):
        self.folder = folder
        self.refusing = False  # Then it takes a mail to its end, and says no.
        self.unknown: set[str] = set()  # Recipients that it refuses for good.

    def __enter__(self) -> "MailServer":
        self.folder.mkdir(parents=True, exist_ok=True)
        self._loop = asyncio.new_event_loop()
        self._server = self._loop.run_until_complete(self._loop.create_server(
            lambda: SMTP(self, hostname="mail.example", loop=self._loop), network.LOOPBACK, 0))
        self.route = network.Route(ADDRESS, PORT, self._server.sockets[0].getsockname()[1])
        self._thread = threading.Thread(target=self._loop.run_forever, daemon=True)
        self._thread.start()
        return self

    def __exit__(self, *_) -> None:
        self._loop.call_soon_threadsafe(self._loop.stop)
        self._thread.join()
        self._server.close()
        self._loop.close()

    def mails(self) -> list[Path]:
        return sorted(self.folder.glob("*.eml"))

    async def handle_RCPT(self, _server, _session, envelope, address: str, _options) -> str:
        if address in self.unknown:
            return "550 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, _server, _session, envelope) -> str:
        if self.refusing:
            return "451 Try again later"
        number = 1
        while (path := self.folder / f"{number:04}.eml").exists():
            number += 1
        path.write_bytes(envelope.content)
        return "250 OK"
