"""Fixtures of the QEMU scenarios. Each scenario leaves its state, logs and screenshots in build/vm/ITS_NAME."""

import re
import shutil
from collections.abc import Callable, Iterator
from contextlib import suppress

import pytest

from vm import paths
from vm.machine import Machine
from vm.qmp import QmpError
from vm.state import State


@pytest.fixture
def state(request: pytest.FixtureRequest) -> State:
    """A new board: no variables, no disks, the default scenario."""
    name = f"{request.path.stem.removeprefix('test_')}.{request.node.name.removeprefix('test_')}"
    folder = paths.BUILD / "vm" / re.sub(r"[^\w.-]", "_", name)
    shutil.rmtree(folder, ignore_errors=True)
    return State(folder)


@pytest.fixture
def power_on(state: State) -> Iterator[Callable[..., Machine]]:
    """Starts the board with `state`; a second call first switches it off.

    `probe` names a file of tests/vm/probes. The other arguments are the fields of vm.qemu.Hardware.
    """
    machines: list[Machine] = []

    def start(probe: str | None = None, **hardware) -> Machine:
        if machines:
            machines.pop().stop()
        if probe:
            hardware["volume"] = paths.FIRMWARE / f"probe_{probe}.fv"
        machines.append(Machine(state, **hardware))
        return machines[0]

    yield start
    for machine in machines:
        with machine, suppress(QmpError, OSError):
            machine.screenshot("last")
