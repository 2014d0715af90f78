"""A running reference board, driven and watched by a program."""

import math
import re
import socket
import subprocess
import threading
import time
from collections.abc import Callable, Iterator
from contextlib import contextmanager, suppress
from pathlib import Path
from typing import BinaryIO, TypeVar

from PIL import Image

from vm import linux, qemu
from vm.keys import key_codes
from vm.qmp import Qmp
from vm.state import State

T = TypeVar("T")

# Waits end as soon as their condition holds. The limit only catches a hang, and allows for a very busy host.
TIMEOUT = 180.0
POLL_INTERVAL = 0.02
# A picture is judged once the next one repeats it after this much of the guest's own time, in which any drawing that
# was under way (a Blt takes a few milliseconds) would have gone on: a busy host cannot pass off a half-drawn screen.
SETTLE_TIME = 0.05
SERIAL_REST_TIME = 5.0  # For what a stopped machine's serial port still holds to reach its log.
ANY_SIZE = (0, 0)  # For `wait_for_screen`: whatever mode the screen is in.
TABLET_RANGE = 0x7FFF
KEY_READ = "board: key read"
POINTER_READ = "board: pointer read"
POINTER_CLICK_READ = "board: click read"
POINTER_RELEASE_READ = "board: release read"
HALTED = "board: halted: .*\n"
CRASH_REPORT = "(?s)!!!! X64 Exception Type.*!!!!.*!!!!"


class MachineError(AssertionError):
    pass


class Transcript:
    """A growing log. Each wait goes on from where the last one matched."""

    def __init__(self, machine: "Machine", path: Path):
        self._machine = machine
        self._path = path
        self._position = 0

    @property
    def text(self) -> str:
        return self._path.read_text(errors="replace") if self._path.exists() else ""

    def wait(self, pattern: str, timeout: float = TIMEOUT) -> re.Match:
        expression = re.compile(pattern, re.MULTILINE)
        match = self._machine.wait_until(lambda: expression.search(self.text, self._position),
                                         f"{pattern!r} in {self._path.name}", timeout)
        self._position = match.end()
        return match


class GuestClock:
    """The time in which the guest's processors ran or could have: the host's time, less what the processor threads of
    QEMU (`tasks` is its /proc/PID/task) and its main thread spent waiting for one of the host's. The main thread holds
    the lock that a processor needs for every device it touches, so a processor stands while it waits; when both wait
    at once, the clock only runs slower than the guest, which makes every wait on it longer, never shorter. It never
    runs backwards, though a thread's wait is added only once the wait is over. A thread that ends, even between the
    listing and the read, keeps the waits that were read last: QEMU's other threads come and go, and a wait does not
    leave the sum with its thread."""

    def __init__(self, tasks: Path):
        self._tasks = tasks
        self._waited: dict[Path, int] = {}  # Nanoseconds, by the thread's schedstat.
        self._latest = -math.inf

    def now(self) -> float:
        if not self._waited:
            self._waited = dict.fromkeys(self._processors(), 0)
        for schedstat in self._waited:
            with suppress(OSError):  # The thread has ended.
                self._waited[schedstat] = max(self._waited[schedstat], int(schedstat.read_text().split()[1]))
        self._latest = max(self._latest, time.monotonic() - sum(self._waited.values()) / 1e9)
        return self._latest

    def _processors(self) -> list[Path]:
        """The processor threads, by the names that QEMU gives them, and the main thread, whose id is the process's."""
        processors = []
        for task in self._tasks.glob("*"):
            with suppress(OSError):
                if task.name == self._tasks.parent.name or (task / "comm").read_text().startswith("CPU "):
                    processors.append(task / "schedstat")
        return processors


class Machine:
    """Powered on when made; use it in a `with` statement, or call `stop`."""

    def __init__(self, state: State, **hardware):
        self.state = state
        self.log = Transcript(self, state.debug_log)
        self.serial = Transcript(self, state.serial_log)
        self._halts_before_reset = 0
        self.screen_size = qemu.monitor_mode(state, qemu.Hardware(**hardware))
        monitor, monitor_end = socket.socketpair()
        self._serial_port, serial_end = socket.socketpair()
        with monitor_end, serial_end:
            # QEMU must not outlive a test that is killed.
            self._process = subprocess.Popen(
                ["setpriv", "--pdeathsig", "KILL", *qemu.command(state, qemu.Hardware(**hardware)),
                 "-display", "none", "-no-shutdown", "-S",
                 "-chardev", f"socket,id=qmp,fd={monitor_end.fileno()}", "-mon", "qmp,mode=control",
                 "-chardev", f"socket,id=serial,fd={serial_end.fileno()}",
                 "-serial", "chardev:serial"],
                pass_fds=(monitor_end.fileno(), serial_end.fileno()), stdin=subprocess.DEVNULL)
        self._serial_logger = threading.Thread(target=self._log_serial_port,
                                               args=(state.serial_log.open("wb", buffering=0),), daemon=True)
        self._serial_logger.start()
        self._clock = GuestClock(Path(f"/proc/{self._process.pid}/task"))
        monitor.settimeout(TIMEOUT)
        self.qmp = Qmp(monitor)
        self.qmp.call("cont")

    def __enter__(self) -> "Machine":
        return self

    def __exit__(self, *_) -> None:
        self.stop()

    def stop(self) -> None:
        """Pulls the plug. What the guest wrote to flash and disks is kept."""
        self._process.kill()
        self._process.wait()
        # What is still on its way to the serial log must not land in that of the next machine of this state. A program
        # that QEMU started may hold the port's other end open, so the port is shut if the rest does not come soon.
        self._serial_logger.join(SERIAL_REST_TIME)
        with suppress(OSError):
            self._serial_port.shutdown(socket.SHUT_RDWR)
        self._serial_logger.join()

    def wait_until(self, condition: Callable[[], T], what: str, timeout: float = TIMEOUT) -> T:
        """Returns the condition's first true value. When the guest crashes or halts, the wait fails at once."""
        deadline = time.monotonic() + timeout
        while True:
            dead_end = self._dead_end()  # Before the condition, which the guest's last act may have made true.
            if value := condition():
                return value
            if dead_end or time.monotonic() > deadline:
                log_end = "\n".join(self.log.text.splitlines()[-20:])
                raise MachineError(f"Waited in vain for {what}: {dead_end or 'the time is up'}\n"
                                   f"The end of {self.state.debug_log}:\n{log_end}")
            time.sleep(POLL_INTERVAL)

    def let_run(self, seconds: float) -> None:
        """Lets that much of the guest's own time pass (see `GuestClock`)."""
        end = self._guest_time() + seconds
        while self._guest_time() < end:
            time.sleep(POLL_INTERVAL / 10)

    def reset(self) -> None:
        """Presses the reset button."""
        self._halts_before_reset = len(re.findall(HALTED, self.log.text))
        self.qmp.call("system_reset")
        self.wait_for_reset()

    def wait_for_reset(self) -> None:
        self._take_event("RESET")

    def wait_for_power_off(self) -> None:
        self._take_event("SHUTDOWN")

    def press(self, *keys: str) -> None:
        """Presses each key (see `key_codes`) once the driver has read the one before: it drops keys that queue up."""
        for key in keys:
            with self._until_logged(KEY_READ):
                self.send_key(key)

    def type(self, text: str) -> None:
        self.press(*text)

    def send_key(self, key: str) -> None:
        """Presses a key whether or not anything reads it."""
        codes = key_codes(key)
        strokes = [(code, True) for code in codes] + [(code, False) for code in reversed(codes)]
        self._input(*(("key", {"key": {"type": "qcode", "data": code}, "down": down}) for code, down in strokes))

    def move_pointer(self, x: int, y: int) -> None:
        """To a pixel of the present graphics mode. Like all that follow, it waits until the driver has read it."""
        axes = zip("xy", (x, y), self.screenshot().size)
        with self._until_logged(POINTER_READ):
            self._input(*(("abs", {"axis": axis, "value": int((at + 0.5) * TABLET_RANGE / size)})
                          for axis, at, size in axes))

    def click(self, x: int, y: int, button: str = "left", count: int = 1) -> None:
        """Two calls never make a double click; `count=2` does."""
        self.move_pointer(x, y)
        with self._until_logged(POINTER_CLICK_READ, count):
            # No press is the second of a double click when another button came between.
            for pressed in "middle", *[button] * count:
                self._set_button(pressed, True)
                self._set_button(pressed, False)

    def drag(self, start: tuple[int, int], end: tuple[int, int]) -> None:
        self.move_pointer(*start)
        with self._until_logged(POINTER_CLICK_READ):
            self._set_button("left", True)
        self.move_pointer(*end)
        with self._until_logged(POINTER_RELEASE_READ):
            self._set_button("left", False)

    def hold(self, x: int, y: int, seconds: float) -> None:
        """Keeps the left button down for that long, by the guest's own time."""
        self.move_pointer(x, y)
        with self._until_logged(POINTER_CLICK_READ):
            self._set_button("left", True)
        self.let_run(seconds)
        with self._until_logged(POINTER_RELEASE_READ):
            self._set_button("left", False)

    def wheel(self, steps: int) -> None:
        """One step at a time; negative is up."""
        for _ in range(abs(steps)):
            with self._until_logged(POINTER_READ):
                self._set_button("wheel-up" if steps < 0 else "wheel-down", True)

    def send_serial(self, text: str) -> None:
        self._serial_port.sendall(text.encode())

    def shell(self, command: str) -> str:
        """Runs a command in Linux, once that shows its prompt on the serial port, and returns the output."""
        self.serial.wait(linux.PROMPT)
        self.send_serial(f"echo '<<<'; {command}; echo '>>>'\n")
        return self.serial.wait(r"(?s)^<<<\n(.*?)>>>\n")[1].strip()

    def screenshot(self, name: str | None = None) -> Image.Image:
        """The picture at once, which may be half-drawn: read one only through `wait_for_screen`.
        With a name it is also kept, as NAME.png in the state folder."""
        dump = self.state.folder / ".screen.ppm"
        self.qmp.call("screendump", filename=str(dump))
        with Image.open(dump) as image:
            picture = image.convert("RGB")
        dump.unlink()
        if name:
            picture.save(self.state.folder / f"{name}.png")
        return picture

    def wait_for_screen(self, accept: Callable[[Image.Image], object], what: str, size: tuple[int, int] | None = None,
                        steady: Callable[[Image.Image], Image.Image] | None = None, name: str | None = None,
                        settled: bool = True) -> Image.Image:
        """Returns the first settled picture that `accept` takes, also kept as NAME.png in the state folder when a name
        is given. It is given only pictures of `size`, by default the monitor's mode (those of another size come from a
        reset or another program, and `accept` may read any of their pixels), and only once the screen has held still:
        so it never reads a position from a half-drawn screen. Where something moves on regardless, such as a clock,
        `steady` crops the part that must hold still. A state that passes, such as a progress bar that moves until it
        is gone, never holds still: for it `settled=False` hands `accept` each picture at once, half-drawn or not."""
        size = size or self.screen_size
        steady = steady or (lambda picture: picture)
        held: tuple[float, tuple[int, int], bytes] | None = None  # Since when the screen has shown this.

        def accepted() -> Image.Image | None:
            nonlocal held
            before = self._guest_time()
            picture = self.screenshot()
            after = self._guest_time()
            if size not in (None, ANY_SIZE) and picture.size != size:
                held = None
                return None
            shown = picture.size, steady(picture).tobytes()
            still = held is not None and held[1:] == shown and before - held[0] >= SETTLE_TIME
            if held is None or held[1:] != shown:
                held = (after, *shown)
            # A guest that has halted or crashed draws no more, so what it shows is whole.
            if settled and not still and not self._dead_end():
                return None
            return picture if accept(picture) else None

        picture = self.wait_until(accepted, f"{what}, on a {size[0]}x{size[1]} screen" if any(size or ()) else what)
        if name:
            picture.save(self.state.folder / f"{name}.png")
        return picture

    def settled_screenshot(self, name: str | None = None, size: tuple[int, int] = ANY_SIZE) -> Image.Image:
        """The screen once it holds still, as `wait_for_screen` hands it over, in whatever mode unless `size` is given:
        for a scenario that reads it. `screenshot` takes the picture at once, for people to look at, and may catch it
        half-drawn. A scenario that asserts what the screen shows waits for it with `wait_for_screen` instead, for the
        first settled picture may come before what it expects."""
        return self.wait_for_screen(lambda _: True, "the screen to hold still", size, name=name)

    def read_memory(self, address: int, size: int) -> bytes:
        dump = self.state.folder / ".memory"
        self.qmp.call("pmemsave", val=address, size=size, filename=str(dump))
        return dump.read_bytes()

    @contextmanager
    def _until_logged(self, line: str, count: int = 1) -> Iterator[None]:
        wanted = self.log.text.count(line) + count
        yield
        self.wait_until(lambda: self.log.text.count(line) >= wanted, repr(line))

    def _set_button(self, button: str, down: bool) -> None:
        self._input(("btn", {"button": button, "down": down}))

    def _input(self, *events: tuple[str, dict]) -> None:
        self.qmp.call("input-send-event", events=[{"type": kind, "data": data} for kind, data in events])

    def _take_event(self, name: str) -> None:
        self.wait_until(lambda: self.qmp.call("query-status") and name in self.qmp.events, f"the event {name}")
        self.qmp.events.remove(name)

    def _log_serial_port(self, log: BinaryIO) -> None:
        """QEMU's own log would repeat a character whenever the socket is full."""
        with self._serial_port as port, log, suppress(ConnectionError):
            while received := port.recv(4096):
                log.write(received)

    def _guest_time(self) -> float:
        return self._clock.now()

    def _dead_end(self) -> str | None:
        if crash := re.search(CRASH_REPORT, self.serial.text):
            return f"the guest has crashed\n{crash[0]}"
        if len(re.findall(HALTED, self.log.text)) > self._halts_before_reset:
            return "the board has halted"
        return None if self._process.poll() is None else "QEMU has ended"
