"""Profiles in a slot and on a real FAT volume, and Diskolva with its table as Linux finds it."""

import io
from uuid import UUID

import pytest
from PIL import Image, ImageChops
from vm import setup

BOARD = UUID("8F132913-6907-4192-A227-6CBCD7A50E6C")
CLOSE_BUTTON = {"1024x768": (1011, 68), "1920x1080": (1899, 88)}


@pytest.mark.parametrize("screen", setup.SCREENS)
def test_settings_go_to_a_slot_and_a_file_and_come_back(state, power_on, screen):
    stick = state.add_disk("stick", bus="usb", label="STICK")
    machine = setup.enter(power_on(screen=screen))
    setup.open_tool(machine, "UserProfiles")
    machine.press("enter")
    setup.look(machine, "name")
    machine.press("enter")
    machine.log.wait("profile 1 saved: EFI_SUCCESS")

    machine.press("esc")
    setup.go_to_tab(machine, "Advanced", start="Tools")
    machine.press("enter", "enter", "up", "enter", "esc")  # Multithreading goes off.
    setup.go_to_tab(machine, "Tools", start="Advanced")
    machine.press("enter")  # The page remembers its row.
    machine.press("down", "down", "down", "enter", "enter", "enter", *"mine", "enter", "enter")
    setup.look(machine, "saved")
    machine.press("enter", "down", "enter")
    machine.log.wait(r"tuning preset \d+ applied: EFI_UNSUPPORTED")
    setup.look(machine, "restored")
    machine.press("enter")
    setup.look(machine, "page")
    setup.save_and_reset(machine)
    assert setup.stored_setting(state, "Multithreading") == 1
    machine.stop()

    profile = stick.read("mine.BIN")
    assert len(profile) == 61_525 and sum(profile) % 256 == 0
    stick.write("flipped.bin", profile[:999] + bytes([profile[999] ^ 1]) + profile[1000:])
    stick.write("cut.bin", profile[:30_000])
    stick.write("other.bin", bytes([profile[0] + 1, profile[1] - 1]) + profile[2:])

    machine = setup.enter(power_on(screen=screen))
    setup.open_tool(machine, "UserProfiles")
    machine.press(*["down"] * 7, "enter", "enter", "enter")
    setup.look(machine, "preview")
    machine.press("tab")
    for name in "flipped", "cut", "other":
        machine.press(*["backspace"] * 8, *name, "enter")
        setup.look(machine, name)
        machine.press("enter")
    machine.click(*CLOSE_BUTTON[screen])
    assert "tuning preset" not in machine.log.text

    # By its name: where it stands in the list is the directory's business.
    machine.press("enter", "enter", "enter", "tab", *["backspace"] * 12, *"mine", "enter")
    setup.look(machine, "question")
    machine.press("left", "enter")
    # The box that tells of the restore takes only keys pressed once it stands.
    machine.log.wait(r"tuning preset \d+ applied: EFI_UNSUPPORTED")
    setup.look(machine, "restored_by_name", until=setup.shows_box, what="the box that tells of the restore")
    machine.press("enter")
    setup.save_and_reset(machine)
    assert setup.stored_setting(state, "Multithreading") == 0


def ask_to_save_over_mine(machine) -> None:
    """In a fresh setup, as far as the question whether to write over the stick's PROF\\mine.BIN."""
    setup.open_tool(machine, "UserProfiles")
    machine.press("down", "down", "down", "enter", "enter", "enter", "tab", *"PROF\\mine", "enter")


def where_the_save_stopped(stick) -> str:
    """Before the older mine.BIN was given up, in its delete (which FAT can leave with the entry on clusters that are
    already free), or after it."""
    if MINE not in stick.files():
        return "after"
    try:
        size = len(stick.read(MINE))
    except OSError:
        return "in"
    if "mine.BIN" in stick.faults():
        return "in"
    return "before" if size == 25 else "after"


MINE = "PROF/mine.BIN"


def test_a_profile_save_cut_in_its_delete_is_saved_again(state, power_on):
    """The machine is switched off while a save gives up the older file, at a moment that a search finds. At the next
    start the profile is listed in its folder and loads. From the same cut, a screen capture then goes to the stick's
    root, and must not take the clusters that the cut left under the old name. The next save finishes from the whole
    new copy: it says so truly, and leaves the stick and the capture sound."""
    stick = state.add_disk("stick", {MINE: b"m" * 25}, bus="usb", label="STICK")
    pristine = stick.path.read_bytes()
    early, late, where = 0.0, 0.06, None
    for _ in range(24):
        stick.path.write_bytes(pristine)
        machine = setup.enter(power_on())
        ask_to_save_over_mine(machine)
        machine.press("left", "enter")
        setup.settle(machine)
        delay = (early + late) / 2
        machine.send_key("enter")  # Not waited for: the writes begin as soon as the name is taken.
        machine.let_run(delay)
        machine.stop()
        where = where_the_save_stopped(stick)
        if where == "in":
            break
        early, late = (delay, late) if where == "before" else (early, delay)
    if where != "in":
        pytest.skip(f"no cut fell into the delete, between {early * 1000:.2f} and {late * 1000:.2f} ms")
    cut = stick.path.read_bytes()

    # At the next start, before anything writes, the folder lists the profile and it loads.
    machine = setup.enter(power_on())
    setup.open_tool(machine, "UserProfiles")
    machine.press(*["down"] * 7, "enter", "enter", "enter", "enter", "down")
    setup.look(machine, "listed")
    machine.press("enter")
    setup.look(machine, "question")
    machine.press("left", "enter")
    machine.log.wait(r"tuning preset \d+ applied: EFI_UNSUPPORTED")
    setup.look(machine, "restored")
    machine.stop()
    assert stick.faults() == ""
    profile = stick.read(MINE)
    assert len(profile) == 61_525 and sum(profile) % 256 == 0
    assert sorted(stick.files(hidden=True)) == [MINE]

    # The same cut again, and then a write elsewhere first.
    stick.path.write_bytes(cut)
    machine = setup.enter(power_on())
    captured = setup.look(machine, "page")
    machine.press("f12")
    machine.wait_until(lambda: any(name.endswith(".BMP") for name in stick.files()), "the capture")
    setup.look(machine, "captured")
    machine.press("enter")
    ask_to_save_over_mine(machine)
    setup.look(machine, "overwrite")
    machine.press("left", "enter", "enter")
    setup.look(machine, "saved")
    machine.stop()
    profile = stick.read(MINE)
    assert len(profile) == 61_525 and sum(profile) % 256 == 0
    [capture] = [name for name in stick.files(hidden=True) if name.endswith(".BMP")]
    assert sorted(stick.files(hidden=True)) == sorted([capture, MINE])
    # The page above the footer, whose clock may have ticked between the two pictures.
    picture = setup.above_the_clock(Image.open(io.BytesIO(stick.read(capture))).convert("RGB"))
    assert ImageChops.difference(picture, setup.above_the_clock(captured.convert("RGB"))).getbbox() is None
    assert stick.faults() == ""


def detect_now(machine) -> None:
    setup.go_to_tab(machine, "Advanced")
    machine.press("down", "down", "enter", "end", "enter", "down", "enter")


def test_diskolva_detects_during_post_and_from_setup(state, power_on):
    state.add_linux_disk()
    state.add_disk("spare")
    state.set_scenario("sata.switched_ports", 1)
    state.variables.set("DiskolvaInit", b"\1", BOARD)
    machine = power_on(screen="1024x768")
    machine.log.wait("F1 = FE")
    machine.log.wait("F1 = FF")
    machine.screenshot("post")
    machine.wait_until(lambda: state.variables.get("DiskolvaInit", BOARD) is None, "the request to go")
    machine.screenshot("after")
    table = bytes.fromhex(machine.shell("od -An -v -tx1 /sys/firmware/acpi/tables/KWBT"))
    drives = state.variables.get("DiskolvaData", BOARD)
    assert drives[:13] == bytes([0, 31, 2, 1, 6, 1]) + b"SATA3_1" and not any(drives[71:])
    assert table[-229:-223] == bytes([20, 229, 0, 0, 0, 1]) and table.endswith(drives) and sum(table) % 256 == 0
    machine.stop()

    state.set_scenario("sata.switched_ports", "0, 1")
    machine = setup.enter(power_on(screen="1920x1080"))
    detect_now(machine)
    machine.log.wait("password: EFI_UNSUPPORTED")
    machine.log.wait("F1 = FF")
    machine.screenshot("progress")
    machine.log.wait("drives detected: EFI_SUCCESS")
    setup.look(machine, "found")
    assert state.variables.get("DiskolvaData", BOARD)[71:] == drives[:71]

    machine.press("esc", "esc")
    setup.go_to_tab(machine, "Security", start="Advanced")
    machine.press("enter", *"OPEN", "enter", *"OPEN", "enter")
    setup.save_and_reset(machine)
    machine.stop()

    machine = power_on(screen="1024x768")
    setup.ask_for_setup(machine)
    machine.press(*"open", "enter")
    detect_now(setup.wait_for(machine))
    machine.press(*"shut", "enter")
    setup.look(machine, "wrong")
    machine.press("enter")
    machine.log.wait("password: EFI_SECURITY_VIOLATION")
    machine.press("down", "enter", *"open", "enter")
    machine.log.wait("password: EFI_SUCCESS")


def test_profiles_of_the_longest_names_can_be_chosen(state, power_on):
    """A name too long for the name box still loads by its row. The platform opens no path of 258 characters or more
    (counted with its leading backslash): such a file is listed as one that cannot be opened, and said in the log."""
    stick = state.add_disk("stick", bus="usb", label="STICK")
    machine = setup.enter(power_on(screen="1024x768"))
    setup.open_tool(machine, "UserProfiles")
    machine.press("down", "down", "down", "enter", "enter", "enter", *"mine", "enter", "enter")
    setup.look(machine, "saved")
    machine.stop()
    profile = stick.read("mine.BIN")
    stick.write("p" * 251 + ".BIN", profile)
    stick.write("PROF/" + "q" * 247 + ".BIN", profile)  # 257 characters with "\\PROF\\"
    stick.write("PROF/" + "r" * 248 + ".BIN", profile)

    machine = setup.enter(power_on(screen="1024x768"))
    setup.open_tool(machine, "UserProfiles")
    machine.press(*["down"] * 7, "enter", "enter", "enter", "down", "down")
    setup.look(machine, "longest")
    machine.press("enter")
    setup.look(machine, "question", until=setup.shows_box, what="the question")
    machine.press("enter", "up", "up", "enter")
    machine.log.wait("profiles: r{248}.BIN cannot be read: EFI_INVALID_PARAMETER")
    machine.press("down")
    setup.look(machine, "openable")
    machine.press("down")
    setup.look(machine, "unreadable")
    assert machine.log.text.count("cannot be read") == 1
