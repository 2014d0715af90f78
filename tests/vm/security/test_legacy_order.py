"""The order of the legacy BIOS's drives, from the Boot page to the BBS table."""

from vm import setup


def test_drives_are_reordered_and_disabled(state, power_on):
    for name in "abc":
        state.add_disk(name)
    state.set_scenario("boot.legacy_bios", "yes")

    machine = setup.enter(power_on(screen="1024x768"))
    machine.press("left", "left", "down")
    setup.look(machine, "boot")
    machine.press("enter", "enter", "down", "down", "enter")  # The third drive first.
    machine.press("down", "enter", "down", "down", "enter")  # The second one disabled.
    setup.look(machine, "drives")
    setup.save_and_reset(machine)
    machine.log.wait(r"legacy boot tries 3 1\.")
