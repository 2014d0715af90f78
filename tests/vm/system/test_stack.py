"""How deep the stack goes between the board's start and Linux, through the deepest pages of setup."""

from vm import setup

# What UEFI promises to code that runs before the operating system.
PROMISED = 128 * 1024


def test_the_stack_stays_within_what_uefi_promises(state, power_on):
    state.add_linux_disk()
    state.set_scenario("boot.stack_gauge", "yes")
    machine = setup.enter(power_on(screen="1920x1080"))

    machine.press("f1", "esc")
    setup.go_to_tab(machine, "Advanced")
    machine.press("enter", "enter", "esc", "esc")
    setup.go_to_tab(machine, "Monitor", start="Advanced")
    machine.press("down", "enter")
    setup.look(machine, "fanquil")
    machine.press("esc")
    setup.go_to_tab(machine, "Main", start="Monitor")
    for tool in ("Boarvix", "UserProfiles"):
        setup.open_tool(machine, tool)
        setup.look(machine, tool.lower())
        machine.press("esc")
        setup.go_to_tab(machine, "Main", start="Tools")

    machine.press("esc")
    setup.look(machine, "leaving")
    machine.press("enter")
    deepest, size, _ = map(int, machine.log.wait(r"stack: deepest (\d+) of (\d+) bytes, (\d+) below").groups())
    (state.folder / "stack.txt").write_text(f"{deepest} of {size} bytes\n")
    assert deepest < min(size, PROMISED)
