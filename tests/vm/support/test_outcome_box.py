"""The box that tells how the support request went takes only the keys pressed after it is drawn."""

import asyncio
import threading
from pathlib import Path

from vm import setup
from vm.mail_server import MailServer

FORM_SHOWS = "FieldLocate : MOUSE_NAME_AREA"
ADDRESS = "a+b@c.example"


class HeldMailServer(MailServer):
    """Holds its answer to the end of a mail back until the test lets it go."""

    def __init__(self, folder: Path):
        super().__init__(folder)
        self.reached, self.released = threading.Event(), threading.Event()

    async def handle_DATA(self, server, session, envelope) -> str:
        self.reached.set()
        await asyncio.get_running_loop().run_in_executor(None, self.released.wait)
        return await super().handle_DATA(server, session, envelope)


def test_enter_typed_while_the_request_is_sending_leaves_its_outcome_up(state, power_on):
    with HeldMailServer(state.folder / "mail") as server:
        machine = setup.enter(power_on(screen="1024x768", routes=(server.route,)))
        setup.open_tool(machine, "Helpora")
        machine.log.wait(FORM_SHOWS)
        setup.settle(machine)
        for text in ("Ada", "1", "UK", ADDRESS, "S1", "OS", "Hi", "", "", "x"):
            machine.press(*text, "tab")
        machine.press("enter", *ADDRESS, "enter")
        machine.wait_until(server.reached.is_set, "the end of the mail")
        machine.screenshot("sending")
        machine.send_key("enter")  # While the server still holds its answer back.
        server.released.set()
        machine.log.wait("board: mail: send: EFI_SUCCESS")
        # Were the Enter typed while sending taken, it would close the box, which would then never show.
        setup.look(machine, "sent", until=setup.shows_box, what="the box that tells of the request")
        machine.press("enter")
        machine.wait_for_screen(lambda picture: not setup.shows_box(picture), "the page")
        setup.look(machine, "page")  # A request that went out closes the form.
        assert len(server.mails()) == 1
