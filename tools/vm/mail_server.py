"""The support department's mail server, on loopback."""

import asyncio
import threading
from pathlib import Path

from aiosmtpd.smtp import SMTP

from vm import network

ADDRESS = "192.0.2.25"  # As refboard/mail/smtp.cpp knows it.
PORT = 25
TRICKLED_GREETING = b"220 mail.example " + b"is slow today, " * 12 + b"but it gets there\r\n"
TRICKLE_PAUSE = 25.0  # Seconds between two of its bytes: the whole would take well over an hour.


class MailServer:
    """Runs within a `with` statement, and keeps each mail in the folder as NUMBER.eml."""

    def __init__(self, folder: Path):
        self.folder = folder
        self.refusing = False  # Then it takes a mail to its end, and says no.
        self.unknown: set[str] = set()  # Recipients that it refuses for good.
        self.trickling = False  # Then a new connection gets its greeting a byte at a time, and nothing more.
        self.trickle_begun = threading.Event()  # The first byte of a trickled greeting is out.
        self.answer_delay = 0.0  # Seconds that it takes to answer the end of a mail, which it keeps first.
        self.mail_ended = threading.Event()  # The end of a mail has come.
        self.answered = threading.Event()  # And the answer to it has gone.

    def __enter__(self) -> "MailServer":
        self.folder.mkdir(parents=True, exist_ok=True)
        self._loop = asyncio.new_event_loop()
        self._server = self._loop.run_until_complete(self._loop.create_server(self._protocol, network.LOOPBACK, 0))
        self.route = network.Route(ADDRESS, PORT, self._server.sockets[0].getsockname()[1])
        self._thread = threading.Thread(target=self._loop.run_forever, daemon=True)
        self._thread.start()
        return self

    def __exit__(self, *_) -> None:
        self._loop.call_soon_threadsafe(self._loop.stop)
        self._thread.join()
        self._server.close()
        self._loop.close()

    def _protocol(self) -> asyncio.BaseProtocol:
        return _Trickle(self) if self.trickling else SMTP(self, hostname="mail.example", loop=self._loop)

    def mails(self) -> list[Path]:
        return sorted(self.folder.glob("*.eml"))

    async def handle_RCPT(self, _server, _session, envelope, address: str, _options) -> str:
        if address in self.unknown:
            return "550 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, _server, _session, envelope) -> str:
        self.mail_ended.set()
        if self.refusing:
            return "451 Try again later"
        number = 1
        while (path := self.folder / f"{number:04}.eml").exists():
            number += 1
        # Whole or not at all, for a test may read the folder while the mail is written.
        partial = path.with_suffix(".partial")
        partial.write_bytes(envelope.content)
        partial.rename(path)
        await asyncio.sleep(self.answer_delay)  # As a server that checks the mail at length.
        self.answered.set()
        return "250 OK"


class _Trickle(asyncio.Protocol):
    """A connection that gets the greeting a byte at a time, until the board hangs up."""

    def __init__(self, server: MailServer):
        self._server = server
        self._sent = 0
        self._next: asyncio.TimerHandle | None = None

    def connection_made(self, transport) -> None:
        self._transport = transport
        self._send_byte()

    def connection_lost(self, _error) -> None:
        if self._next:
            self._next.cancel()

    def _send_byte(self) -> None:
        self._transport.write(TRICKLED_GREETING[self._sent:self._sent + 1])
        self._sent += 1
        self._server.trickle_begun.set()
        if self._sent < len(TRICKLED_GREETING):
            self._next = asyncio.get_running_loop().call_later(TRICKLE_PAUSE, self._send_byte)
