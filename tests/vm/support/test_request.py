"""The support request on real firmware, from the keys to a real mail server."""

import email
import email.policy
import random
import re
from collections.abc import Iterator
from uuid import UUID

import pytest

from vm import setup
from vm.mail_server import MailServer

CONTACT_VARIABLE = ("RequestMailItemData", UUID("8F132913-6907-4192-A227-6CBCD7A50E6C"))
FORM_SHOWS = "FieldLocate : MOUSE_NAME_AREA"
ADDRESS = "a+b@c.example"
LAST_ISSUE = "Choose me if your problem doesn't match any of those listed above."
PASSWORD = "Zq7x"
LARGEST_FILE = 3_000_000
SUPPORT_ADDRESS = "support@norvane.example"  # As refboard/mail/smtp.cpp knows it.
SENT_ON = "2030-01-31"
LATE_ANSWER = 40.0  # Seconds: more than any other reply may take, and far less than the ten minutes of this one.
DESCRIPTION_LIMITS = {"1024x768": 1167, "1920x1080": 1321}
PLACES = {
    "1024x768": {"name": (152, 150), "attach": (95, 305), "issues": (500, 355), "list": (500, 500),
                 "last issue": (500, 605), "description": (500, 500), "submit": (790, 704), "privacy": (100, 704)},
    "1920x1080": {"name": (316, 208), "attach": (214, 422), "issues": (900, 490), "list": (900, 700),
                  "last issue": (900, 853), "description": (900, 700), "submit": (1530, 984), "privacy": (300, 984)},
}


@pytest.fixture
def server(state) -> Iterator[MailServer]:
    with MailServer(state.folder / "mail") as running:
        yield running


def open_form(machine) -> None:
    setup.open_tool(machine, "Helpora")
    machine.log.wait(FORM_SHOWS)
    setup.settle(machine)


def fill_fields(machine, *texts: str) -> None:
    for text in texts:
        machine.press(*text, "tab")


def await_answer(machine, status: str, picture: str) -> None:
    machine.log.wait(f"board: mail: send: {status}")
    setup.look(machine, picture)
    machine.press("enter")


def received(server: MailServer):
    (path,) = server.mails()
    return email.message_from_bytes(path.read_bytes(), policy=email.policy.default)


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_a_request_arrives_whole(state, power_on, server, screen):
    at = PLACES[screen]
    contents = random.Random(1).randbytes(LARGEST_FILE)
    state.add_disk("stick", {"a.bin": contents + b"!", "b c.bin": contents}, bus="usb")
    machine = setup.enter(power_on(screen=screen, routes=(server.route,), clock=f"{SENT_ON}T12:00:00"))
    setup.go_to_tab(machine, "Tuning")
    machine.press("down", "down", "down", "+")
    setup.go_to_tab(machine, "Security", "Tuning")
    machine.press("enter", *PASSWORD, "enter", *PASSWORD, "enter")
    setup.go_to_tab(machine, "Main", "Security")
    open_form(machine)
    setup.look(machine, "empty")

    fill_fields(machine, "da", "+1-5", "W" * 50, ADDRESS, "S1", "OS", "No boot")
    machine.click(*at["name"])
    machine.press("A")

    machine.click(*at["attach"])
    machine.press("enter", "enter", "enter")
    setup.look(machine, "too_large")
    machine.press("enter", "enter", "enter", "enter", "down")
    setup.look(machine, "files")
    machine.press("enter")

    machine.click(*at["issues"])
    machine.press("down", "down", "down", "down")
    setup.look(machine, "issues")
    machine.move_pointer(*at["list"])
    machine.wheel(30)
    setup.look(machine, "last_issues")
    machine.click(*at["last issue"])

    # The last keys come ten a second, at the very start, where each moves all the text that shows.
    limit = DESCRIPTION_LIMITS[screen]
    hurried = "the quick brown fox jumps over the lazy dog again "
    last_lines = "\r\n" * 60 + "the end"
    filler = ("my board stops with a wrong memory code + one beep - " * 30)[:limit - len(hurried + last_lines)] + last_lines
    machine.click(*at["description"])
    machine.press(*filler.replace("\r", ""), *["pageup"] * 7, *["up"] * 11, "home")
    setup.settle(machine)
    for key in hurried:
        machine.send_key(key)
        machine.let_run(0.1)
    machine.press("x")
    machine.move_pointer(*at["privacy"])
    setup.look(machine, "filled")

    machine.click(*at["submit"])
    machine.press(*ADDRESS)
    setup.look(machine, "address_again")
    machine.press("enter")
    machine.log.wait("board: mail: connect: EFI_SUCCESS")
    machine.screenshot("sending")
    await_answer(machine, "EFI_SUCCESS", "sent")

    mail = received(server)
    assert (mail["From"], mail["Subject"]) == (ADDRESS, "$Reference Board$ No boot")
    assert mail["Date"].datetime.date().isoformat() == SENT_ON and not mail["Date"].defects
    assert re.fullmatch(r"<[^<>@\s]+@[^<>@\s]+>", mail["Message-ID"])
    (attachment,) = mail.iter_attachments()
    assert attachment.get_filename() == "b c.bin"
    assert attachment.get_content() == contents
    body = mail.get_body().get_content()
    assert body.startswith(
        f"Name:Ada\nPhone:+1-5\nCountry:{'W' * 49}\nEmail:{ADDRESS}\nS/N:S1\nOS:OS\nSubject:No boot\n"
        f"Issue Item :{LAST_ISSUE}\nProblem Description:\n{hurried}{filler}\n------------------------------\n"
        "Model Name:Reference Board\nBIOS Version:P1.20 \n\nSystem Configuration:")
    assert "\nHardware Monitor:\nM/B Temperature : 33 °C\nCPU Temperature : " in body
    settings = body.partition("BIOS Setup Item:")[2].splitlines()
    board_settings = settings[:settings.index("Countdown Seconds >>> [5]")]  # The firmware's own forms come later.
    assert {line for line in board_settings if line.startswith("***")} == {"***Manual CPU Ratio >>> [Enabled]"}
    assert PASSWORD.upper() not in body.upper()


def test_a_refused_request_keeps_the_form_and_the_contact_outlives_a_reset(state, power_on, server):
    server.refusing = True
    machine = setup.enter(power_on(screen="1024x768", routes=(server.route,)))
    open_form(machine)
    fill_fields(machine, "Ada", "1", "UK", ADDRESS, "S1", "OS", "Hi", "", "", "x")
    machine.press("enter", *ADDRESS, "enter")
    await_answer(machine, "EFI_NOT_READY", "refused")
    machine.press("enter")
    await_answer(machine, "EFI_NOT_READY", "refused_again")
    assert not server.mails()

    server.refusing = False
    machine.reset()
    open_form(setup.enter(machine))
    fill_fields(machine, "", "", "", "", "", "OS", "Hi", "", "", "x")
    machine.press("enter")
    await_answer(machine, "EFI_SUCCESS", "sent")
    assert received(server).get_body().get_content().startswith(f"Name:Ada\nPhone:1\nCountry:UK\nEmail:{ADDRESS}\nS/N:S1\n")
    assert len(state.variables.get(*CONTACT_VARIABLE)) == 384


def test_a_mail_taken_late_is_told_as_sent_and_kept_once(state, power_on, server):
    server.answer_delay = LATE_ANSWER
    machine = setup.enter(power_on(screen="1024x768", routes=(server.route,)))
    open_form(machine)
    fill_fields(machine, "Ada", "1", "UK", ADDRESS, "S1", "OS", "Hi", "", "", "x")
    machine.press("enter", *ADDRESS, "enter")
    machine.wait_until(server.mail_ended.is_set, "the end of the mail")
    machine.screenshot("waiting")
    sent = machine.log.wait(r"board: mail: send: (\S+)")
    assert sent[1] == "EFI_SUCCESS" and server.answered.is_set(), "the board gave up before the server took the mail"
    setup.look(machine, "sent")
    machine.press("enter")
    assert len(server.mails()) == 1
    assert "board: mail: too slow" not in machine.log.text


def test_a_refused_recipient_is_reported_as_refused(state, power_on, server):
    server.unknown.add(SUPPORT_ADDRESS)
    machine = setup.enter(power_on(screen="1024x768", routes=(server.route,)))
    open_form(machine)
    fill_fields(machine, "Ada", "1", "UK", ADDRESS, "S1", "OS", "Hi", "", "", "x")
    machine.press("enter", *ADDRESS, "enter")
    await_answer(machine, "EFI_ACCESS_DENIED", "recipient_refused")
    assert not server.mails()


def test_esc_ends_a_trickled_greeting_and_submit_again_sends_the_attachment_whole(state, power_on, server):
    at = PLACES["1024x768"]
    contents = random.Random(2).randbytes(100_000)
    state.add_disk("stick", {"notes.bin": contents}, bus="usb")
    server.trickling = True
    machine = setup.enter(power_on(screen="1024x768", routes=(server.route,)))
    open_form(machine)
    fill_fields(machine, "Ada", "1", "UK", ADDRESS, "S1", "OS", "Hi", "", "", "x")
    machine.click(*at["attach"])
    machine.press("enter", "enter", "enter")
    setup.look(machine, "attached")
    machine.click(*at["submit"])
    machine.press(*ADDRESS, "enter")

    # The greeting would take over an hour, and the board's deadline is half a minute away: Esc comes long before.
    machine.wait_until(server.trickle_begun.is_set, "the first byte of the greeting")
    machine.screenshot("trickling")
    machine.send_key("esc")
    stopped = machine.log.wait(r"board: mail: stopped (\d+) ms after Esc")
    assert int(stopped[1]) < 1000
    machine.log.wait("board: mail: connect: EFI_ABORTED")
    machine.wait_for_screen(setup.shows_box, "the box that says so")
    machine.let_run(1)
    assert setup.shows_box(machine.settled_screenshot("cancelled")), "the Esc that stopped the send closed the box"
    machine.press("enter")
    setup.look(machine, "form_again")
    assert not server.mails()

    server.trickling = False
    machine.press("enter")
    await_answer(machine, "EFI_SUCCESS", "sent")
    (attachment,) = received(server).iter_attachments()
    assert attachment.get_filename() == "notes.bin"
    assert attachment.get_content() == contents
