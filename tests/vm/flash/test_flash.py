"""Firmware updates on real firmware, into the flash model."""

import struct
from uuid import UUID

import flash_image
from vm import setup

FLARION = UUID("BBD1FC96-035D-41E6-A79C-7C5F9DAC5108")
PASSWORDS = ("VelmoraTavrelSetup", UUID("C811FA38-42C8-4579-A9BB-60E94EDDFB34"))


def test_from_the_post_key_by_the_images_own_driver(state, power_on):
    newest, older = flash_image.bare("1.30"), flash_image.bare("1.10")
    state.add_disk("disk", {"KT40VRZ1.10": older})
    state.add_disk("stick", {"updates/kt40vrz1.30": flash_image.in_capsule(newest)}, bus="usb")
    machine = power_on(screen="1920x1080")
    machine.log.wait("board: POST begins")
    machine.press("f6")
    setup.wait_for_image_list(machine)
    setup.look(machine, "list")
    machine.press("enter")
    setup.look(machine, "question")
    machine.press("esc", "enter", "enter")
    machine.log.wait("flash: writing")
    machine.screenshot("progress")
    setup.finish_the_update(machine)
    assert state.flash.read_bytes() == newest
    assert "the service takes" not in machine.log.text


def test_a_utilitys_request_across_resets(state, power_on):
    image = flash_image.bare("1.30")
    state.add_disk("disk", {"new.rom": flash_image.with_trailer(image)})
    both_regions = struct.pack("<xH6x", 6) + "\\new.rom".encode("utf-16-le")
    state.variables.set("NrvFLUtility", both_regions, FLARION)
    machine = power_on(screen="1024x768")
    for step in "super-I/O: device 8, F1", "writing 3584 blocks at FF200000", "writing 512 blocks at FF000000":
        machine.log.wait(step)
        machine.wait_for_reset()
    machine.log.wait(setup.RUNNING)
    assert state.flash.read_bytes() == image
    assert machine.log.text.count("flash: writing") == 2


def test_from_setup_behind_a_password_by_the_services_slot(state, power_on):
    older = flash_image.bare("1.10")
    state.variables.set(PASSWORDS[0], bytes(16) + "BOSS".encode("utf-16-le").ljust(17, b"\0"), PASSWORDS[1])
    state.add_disk("stick", {"M5027.ROM": older}, bus="usb")
    machine = power_on(screen="1024x768")
    setup.ask_for_setup(machine, "f6")
    setup.look(machine, "password")
    machine.type("boss")
    machine.press("enter")
    setup.wait_for_image_list(machine)
    machine.press("tab", "tab", "enter")
    setup.open_tool(setup.wait_for(machine), "Flarion")
    setup.wait_for_image_list(machine)
    setup.look(machine, "list")
    machine.press("enter", "enter")
    setup.finish_the_update(machine)
    assert state.flash.read_bytes() == older
    assert 'the service takes "\\M5027.ROM"' in machine.log.text
