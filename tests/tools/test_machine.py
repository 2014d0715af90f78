"""How a scenario's wait for the screen treats the pictures of a reset, of another mode, or of a drawing under way,
and how the guest's own time is told from the host's."""

import random
from pathlib import Path

import pytest
from PIL import Image

from vm.machine import SETTLE_TIME, GuestClock, Machine

TILE_COLOR = (14, 51, 61)


@pytest.fixture(autouse=True)
def no_pauses(monkeypatch):
    """The fake screen changes only when it is looked at."""
    monkeypatch.setattr("vm.machine.POLL_INTERVAL", 0)


def watching(*pictures: Image.Image, guest_ran: list[bool] | None = None) -> Machine:
    """A machine without QEMU, whose screen shows the pictures in turn and then stays on the last. Before each picture
    the guest runs for the time that settles a screen, unless `guest_ran` says that the host kept it from running."""
    machine = Machine.__new__(Machine)
    machine.screen_size = (64, 48)
    shown = list(pictures)
    ran = list(guest_ran or [])
    clock = [0.0]
    readings = [0]

    def guest_time() -> float:
        # A wait reads the time before and after each picture: the guest runs between a picture and the next.
        readings[0] += 1
        if readings[0] % 2 and (ran.pop(0) if ran else True):
            clock[0] += SETTLE_TIME
        return clock[0]

    machine.screenshot = lambda name=None: shown.pop(0) if len(shown) > 1 else shown[0]
    machine._guest_time = guest_time
    machine._dead_end = lambda: None
    return machine


def tile(left: int, top: int, height: int = 8) -> Image.Image:
    """The highlight of a menu's row; a short one is caught while it is drawn or wiped."""
    picture = Image.new("RGB", (64, 48))
    picture.paste(TILE_COLOR, (left, top, left + 8, top + height))
    return picture


def judged_by(machine: Machine, accept=lambda picture: True) -> tuple[list[Image.Image], Image.Image]:
    seen = []

    def recording(picture: Image.Image) -> bool:
        seen.append(picture)
        return accept(picture)

    return seen, machine.wait_for_screen(recording, "the highlight")


def tile_shown(picture: Image.Image) -> bool:
    """Reads a pixel that a narrower picture does not have, as the tests' own predicates do."""
    return picture.getpixel((60, 40)) == TILE_COLOR


def test_a_picture_of_another_size_is_not_yet_the_screen():
    during_reset = Image.new("RGB", (32, 24))
    blank = Image.new("RGB", (64, 48))
    wanted = Image.new("RGB", (64, 48), TILE_COLOR)
    assert watching(during_reset, blank, during_reset, wanted).wait_for_screen(tile_shown, "the tile") is wanted


def test_a_predicate_that_fails_on_a_picture_of_the_right_size_still_fails():
    def broken(picture: Image.Image) -> bool:
        return picture.getpixel((100, 0)) == TILE_COLOR

    with pytest.raises(IndexError):
        watching(Image.new("RGB", (64, 48))).wait_for_screen(broken, "the tile")


def test_a_wait_in_another_mode_names_its_size():
    grub = Image.new("RGB", (80, 60), TILE_COLOR)
    assert watching(grub).wait_for_screen(lambda picture: picture.getpixel((70, 50)) == TILE_COLOR, "the menu",
                                          size=(80, 60)) is grub


def test_a_picture_is_judged_only_once_the_next_repeats_it_after_the_guest_has_run():
    menu, half_drawn, moved = tile(8, 8), tile(8, 20, height=3), tile(8, 20)
    cases = [
        # pictures, how the guest ran while each was taken, the first picture judged
        ([half_drawn, moved, moved], [], moved),
        ([menu, half_drawn, moved, moved], [], moved),
        ([half_drawn, half_drawn, half_drawn, moved, moved], [True, False, False, True], moved),
        ([half_drawn, Image.new("RGB", (32, 24)), half_drawn, moved, moved], [], moved),
    ]
    for pictures, guest_ran, first in cases:
        seen, returned = judged_by(watching(*pictures, guest_ran=guest_ran))
        assert returned is first and seen[0] is first and half_drawn not in seen


@pytest.mark.parametrize("seed", range(20))
def test_no_half_drawn_picture_is_ever_judged(seed):
    """Each screen that the guest finishes holds for a while; one that it is drawing shows for a picture at most, also
    twice in a row while the host keeps the guest from running. Only finished screens are judged."""
    chance = random.Random(seed)
    pictures, guest_ran, finished = [], [], []
    for row in range(10):
        if chance.random() < 0.5:
            stalled = chance.randrange(3)
            pictures += [tile(8, 4 * row, height=chance.randrange(1, 8))] * (1 + stalled)
            guest_ran += [True] + [False] * stalled
        screen = tile(8, 4 * row)
        finished.append(screen)
        pictures += [screen] * chance.randrange(2, 4)
        guest_ran += [True] * (len(pictures) - len(guest_ran))
    last_row = 4 * 9
    seen, returned = judged_by(watching(*pictures, guest_ran=guest_ran), lambda picture: picture.getbbox()[1] == last_row)
    assert seen and all(any(picture is screen for screen in finished) for picture in seen)
    assert returned is finished[-1]


def test_what_moves_on_its_own_is_left_out_of_the_settling():
    def with_clock(picture: Image.Image, second: int) -> Image.Image:
        ticked = picture.copy()
        ticked.putpixel((60, 44), (second, second, second))
        return ticked

    pictures = [with_clock(tile(8, 20), second) for second in range(8)]
    machine = watching(*pictures)
    found = machine.wait_for_screen(lambda picture: picture.getpixel((8, 20)) == TILE_COLOR, "the highlight",
                                    steady=lambda picture: picture.crop((0, 0, 64, 40)))
    assert found is pictures[1]


def test_a_state_that_passes_is_seen_though_it_never_holds_still():
    """A progress bar grows in every picture until its box is gone."""
    growing = [tile(4 * step, 20) for step in range(8)]
    gone = Image.new("RGB", (64, 48))
    machine = watching(*growing, gone)
    seen = machine.wait_for_screen(lambda picture: picture.getbbox(), "the bar", settled=False)
    assert seen is growing[0]


def test_the_last_picture_of_a_halted_guest_is_whole():
    machine = watching(tile(8, 20))
    machine._dead_end = lambda: "the board has halted"
    seen, returned = judged_by(machine)
    assert seen == [returned]


class QemuThreads:
    """A /proc/PID/task of QEMU's threads, and a host clock that moves on only when a waiter sleeps.

    A thread that ends stays listed for a while, as in /proc, but its files can no longer be read."""

    def __init__(self, folder: Path, monkeypatch):
        self.folder = folder
        self.host_time = 100.0
        self.on_sleep = lambda seconds: None
        self._files: dict[Path, str] = {}
        self._ended: set[Path] = set()
        monkeypatch.setattr("vm.machine.time.monotonic", lambda: self.host_time)
        monkeypatch.setattr("vm.machine.time.sleep", self._sleep)
        read_text = Path.read_text

        def read(path: Path, *arguments, **options) -> str:
            if path.parent.parent != folder:
                return read_text(path, *arguments, **options)
            if path.parent in self._ended:
                raise ProcessLookupError(3, "No such process")
            return self._files[path]

        monkeypatch.setattr(Path, "read_text", read)

    def start(self, thread: str, name: str) -> None:
        (self.folder / thread).mkdir()
        for file in "comm", "schedstat":  # What they hold is kept in memory, which is quicker to change.
            (self.folder / thread / file).touch()
        self._files[self.folder / thread / "comm"] = f"{name}\n"
        self.set_waited(thread, 0.0)

    def waited(self, thread: str) -> float:
        return int(self._files[self.folder / thread / "schedstat"].split()[1]) / 1e9

    def set_waited(self, thread: str, seconds: float) -> None:
        self._files[self.folder / thread / "schedstat"] = f"123456 {round(seconds * 1e9)} 42\n"

    def end(self, thread: str) -> None:
        self._ended.add(self.folder / thread)

    def _sleep(self, seconds: float) -> None:
        seconds = max(seconds, 0.001)
        self.host_time += seconds
        assert self.host_time < 130, "the wait never ends"
        self.on_sleep(seconds)


@pytest.fixture
def threads(tmp_path, monkeypatch) -> QemuThreads:
    return QemuThreads(tmp_path, monkeypatch)


@pytest.mark.parametrize("seed", range(10))
def test_the_guests_time_is_the_hosts_less_the_processors_waits_and_never_runs_backwards(threads, seed):
    """The processor's waits are added to its schedstat only when each is over, in one piece; the other threads wait
    too, and threads end, also between the listing and the read, the processor among them."""
    chance = random.Random(seed)
    threads.start("1", "qemu-system-x86")
    threads.start("2", "CPU 0/TCG")
    threads.start("3", "worker")
    threads.end("3")  # Listed, but gone by the time it is read.
    clock = GuestClock(threads.folder)
    seen = clock.now()
    others, waiting, waited, processor = ["1"], 0.0, 0.0, True
    for step in range(100):
        if step == 75:
            threads.end("2")  # What it waited stays waited.
            processor = False
        passed = chance.uniform(0.001, 0.05)
        threads.host_time += passed
        if processor and chance.random() < 0.5:
            waiting += passed * chance.random()
        if processor and waiting and chance.random() < 0.3:
            waited += waiting
            waiting = 0.0
            threads.set_waited("2", waited)
        for other in others:
            threads.set_waited(other, threads.waited(other) + passed * chance.uniform(0, 3))
        if chance.random() < 0.1:
            others.append(name := f"{10 + step}")
            threads.start(name, "worker")
        if len(others) > 1 and chance.random() < 0.1:
            threads.end(others.pop(chance.randrange(len(others))))
        now = clock.now()
        assert seen <= now <= seen + passed + 1e-9
        seen = now
    threads.host_time += 1.0  # Longer than any wait that was not added.
    assert clock.now() == pytest.approx(threads.host_time - waited, abs=1e-6)


def test_letting_the_guest_run_ends_once_it_has_had_that_much_of_its_time(threads):
    """The processor gets a processor of the host half the time, another thread never, and a third ends midway."""
    threads.start("1", "CPU 0/TCG")
    threads.start("2", "worker")
    threads.start("3", "worker")
    machine = Machine.__new__(Machine)
    machine._clock = GuestClock(threads.folder)

    def starved(seconds: float) -> None:
        threads.set_waited("1", threads.waited("1") + seconds / 2)
        threads.set_waited("2", threads.waited("2") + seconds)
        if threads.host_time > 100.5:
            threads.end("3")

    threads.on_sleep = starved
    machine.let_run(1.0)
    assert threads.host_time - 100.0 == pytest.approx(2.0, abs=0.01)


def test_the_main_threads_waits_hold_the_guest_up_too(tmp_path, monkeypatch):
    """The processor needs the main thread's lock for its devices: while that thread waits for a processor of the
    host, the guest does not run, though its processor does not wait. Both waiting at once only slows the clock."""
    folder = tmp_path / "4242" / "task"
    folder.mkdir(parents=True)
    threads = QemuThreads(folder, monkeypatch)
    threads.start("4242", "qemu-system-x86")
    threads.start("4243", "CPU 0/TCG")
    threads.start("4244", "worker")
    clock = GuestClock(threads.folder)
    start = clock.now()
    threads.host_time += 10.0
    threads.set_waited("4242", 3.0)
    threads.set_waited("4243", 1.0)
    threads.set_waited("4244", 5.0)
    assert clock.now() - start == pytest.approx(6.0)
