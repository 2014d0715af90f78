"""The driver's time from its start to StartImage, without a timeout and less the reading of the image.

The yardstick is the time that QEMU's firmware takes from power-on until it starts the board.
"""

import os
import statistics
import tempfile
from pathlib import Path

from vm.machine import Machine
from vm.state import State

ROUNDS = 3
ONCE = "TAVREL_BENCH_ONCE" in os.environ  # One boot, only to see that it works.


def measure(state: State) -> float:
    with Machine(state) as machine:
        firmware, driver = machine.log.wait(r"stopwatch: firmware (\d+), driver (\d+)\n").groups()
    return int(driver) / int(firmware)


def main() -> None:
    with tempfile.TemporaryDirectory() as folder:
        state = State(Path(folder))
        state.add_linux_disk()
        state.variables.set("Timeout", bytes(2))
        state.set_scenario("boot.stopwatch", "yes")
        if ONCE:
            print(f"post_overhead {measure(state):.3f}")
            return
        measure(state)  # The first boot sets the board up, in the firmware as well as in the driver.
        print(f"post_overhead {statistics.median(measure(state) for _ in range(ROUNDS)):.3f}")


if __name__ == "__main__":
    main()
