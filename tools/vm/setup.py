"""The steps that many scenarios take in setup."""

import tomllib
from collections.abc import Callable
from uuid import UUID

from PIL import Image

from board.layouts import Field, Layouts
from vm import paths
from vm.machine import ANY_SIZE, Machine
from vm.state import State

RUNNING = "status: progress 0x03050006"
PROMPT = "status: progress 0x03051006"
BOOT_MENU = "status: progress 0x03050007"  # Also when setup begins.
FIELD = (0xE6, 0xE6, 0xE6)
LIST_SEPARATOR = (0xAC, 0xAD, 0xB1)
BOX_PANEL = (0x01, 0x29, 0x28)
OFFER_SEPARATOR = (0xB4, 0xB4, 0xB4)  # The two bars under the heading of Netrova's offer.
SETUP_GUID = UUID("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9")
TABS = ("Main", "Tuning", "Advanced", "Tools", "Monitor", "Security", "Boot", "Exit")
SCREENS = ("1024x768", "1920x1080")
CLOCK_LINES = 100  # At the foot of the screen, in every mode.


def enter(machine: Machine) -> Machine:
    machine.log.wait("board: POST begins")
    machine.press("delete")
    return wait_for(machine)


def store_settings(power_on) -> None:
    """Starts a new board as far as setup, by when it has stored its settings and options, and switches it off there.
    Switched off any earlier, it could be cut in the middle of a write."""
    enter(power_on()).stop()


def ask_for_setup(machine: Machine, key: str = "delete") -> None:
    """On a board with a password, as far as the prompt that the POST key asks for."""
    machine.log.wait("board: POST begins")
    machine.press(key)
    wait_for_prompt(machine)


def wait_for_prompt(machine: Machine) -> None:
    """Until the password field shows, whatever has asked for it."""
    machine.log.wait(PROMPT)
    # Keys that come before the prompt shows are dropped.
    machine.wait_for_screen(lambda picture: picture.getpixel((picture.width // 2, picture.height // 2 + 15)) == FIELD,
                            "the password field")


def wait_for(machine: Machine) -> Machine:
    machine.log.wait(RUNNING)
    settle(machine)
    return machine


def settle(machine: Machine) -> None:
    """Returns when all earlier keys have had their effect, for only then is one that means nothing read."""
    machine.press("f11")


def shows_box(picture) -> bool:
    """Whether one of setup's message boxes is open."""
    return any(picture.getpixel((picture.width // 2, y)) == BOX_PANEL for y in range(picture.height))


def shows_offer(picture) -> bool:
    """Whether Netrova's offer of an update is open."""
    middle = picture.width // 2
    return any(all(picture.getpixel((x, y)) == OFFER_SEPARATOR for x in range(middle - 150, middle + 150, 10))
               for y in range(picture.height))


def look(machine: Machine, name: str | None = None, until: Callable[[Image.Image], object] | None = None,
         what: str = "the screen to show what the keys have done") -> Image.Image:
    """The screen, once it shows what the keys so far have done, and once `until` takes it: a scenario that asserts
    what it shows waits for that, for what a key sets going may be drawn after the next picture has settled."""
    settle(machine)
    return machine.wait_for_screen(until or (lambda _: True), what, ANY_SIZE, name=name)


def above_the_clock(picture: Image.Image) -> Image.Image:
    """The screen without its bottom lines, where the clock moves on: setup's footer, or that of the boot menu."""
    return picture.crop((0, 0, picture.width, picture.height - CLOCK_LINES))


def comes_back(machine: Machine, before: Image.Image, name: str) -> Image.Image:
    """Waits until the screen shows what it did before, in the same mode, but for the clock."""
    def same(shown: Image.Image) -> bool:
        return shown.size == before.size and above_the_clock(shown).tobytes() == above_the_clock(before).tobytes()

    return machine.wait_for_screen(same, f"{name} as it was", ANY_SIZE, steady=above_the_clock, name=name)


def wait_for_offer(machine: Machine, name: str = "offer") -> Image.Image:
    """Until Netrova's offer stands, which comes once the server has answered."""
    return machine.wait_for_screen(shows_offer, "Netrova's offer", ANY_SIZE, name=name)


def wait_for_box(machine: Machine, name: str | None = None, what: str = "a message box") -> Image.Image:
    """Until one of setup's message boxes stands, such as those that POST or a tool opens by itself."""
    return machine.wait_for_screen(shows_box, what, ANY_SIZE, name=name)


def take_the_offer(machine: Machine) -> None:
    """On Netrova's offer, once it stands: Update."""
    wait_for_offer(machine)
    machine.press("left", "enter")


def finish_the_update(machine: Machine, picture: str = "success") -> None:
    """Once the image is written: the box that says so, answered, and the reset that follows."""
    machine.log.wait("flash: written")
    look(machine, picture)
    machine.press("enter")
    machine.wait_for_reset()


def go_to_tab(machine: Machine, tab: str, start: str = "Main") -> None:
    distance = TABS.index(tab) - TABS.index(start)
    machine.press(*["right" if distance > 0 else "left"] * abs(distance))


def open_tool(machine: Machine, name: str) -> None:
    """From the Main page to an entry of the Tools page, by its name in the board's description."""
    page = tomllib.loads((paths.ROOT / "refboard/description/forms/tools.toml").read_text())["Tools"]
    passed_over = {"subtitle", "separator", "text"}
    rows = [row for row, item in page.items() if isinstance(item, dict) and not passed_over & item.keys()]
    go_to_tab(machine, "Tools")
    machine.press(*["down"] * rows.index(name), "enter")


def download_lan_drivers(machine: Machine) -> None:
    """From the Main page: starts Drivolan's LAN download, for the first system listed and to the first disk."""
    open_tool(machine, "SystemDrivers")
    machine.press("enter")
    look(machine, "systems")
    machine.press("enter")
    look(machine, "disks")
    machine.press("enter")


def wait_for_image_list(machine: Machine) -> None:
    """The search for firmware images takes any key for itself."""
    def has_separator(screen) -> bool:
        return any(count > 200 and color == LIST_SEPARATOR for count, color in screen.getcolors(1 << 24))

    machine.wait_for_screen(has_separator, "the list of images")


def save_and_reset(machine: Machine) -> None:
    machine.press("f10", "enter")
    machine.wait_for_reset()


def save_the_defaults(machine: Machine) -> Image.Image:
    """From a new start: setup, F9, F10 and the reset, with the picture after F9. Drivers that keep some of their
    settings over the defaults of their forms make no failure of it, so nothing stands between F10 and the reset."""
    enter(machine)
    machine.press("f9", "enter")
    loaded = look(machine, "defaults")
    save_and_reset(machine)
    return loaded


def stored_setting(state: State, path: str) -> int:
    return setting(state.variables.get("Setup", SETUP_GUID), path)


def _field(path: str) -> Field:
    layouts = Layouts()
    layouts.read_header((paths.ROOT / "src/protocols/setup_variable.h").read_text())
    return Field(0, layouts.find("SetupVariable")).follow(f".{path}")


def setting(stored: bytes, path: str) -> int:
    """A number in the Setup variable, by its name in src/protocols/setup_variable.h."""
    field = _field(path)
    return int.from_bytes(stored[field.offset:field.offset + field.type.size], "little")


def offset(path: str) -> int:
    """Where that number stands in the Setup variable."""
    return _field(path).offset
