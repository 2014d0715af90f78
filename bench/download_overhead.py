"""A download of 16 MiB to a file in QEMU, with its progress box at 1920x1080.

The yardstick is the same transfer and the same writes without the box. The best round of each counts. The file is a
whole archive, as the board maker serves: a download that is no archive is refused.
"""

import os
import random
import re
import tempfile
from pathlib import Path

from sample_downloads import publish, zipped
from vm import paths
from vm.machine import Machine
from vm.state import State
from vm.web_server import WebServer


# Random bytes, which deflate leaves as they are, so that the archive is as large as its contents.
MEBIBYTES = 1 if "TAVREL_BENCH_ONCE" in os.environ else 16


def main() -> None:
    with tempfile.TemporaryDirectory() as folder:
        state = State(Path(folder))
        state.add_disk("disk")
        site = publish(state.site, {"/Large.zip": zipped("driver.bin", random.Random(0).randbytes(MEBIBYTES << 20))})
        volume = paths.FIRMWARE / "probe_download.fv"
        with WebServer(site) as server, Machine(state, volume=volume, routes=server.routes) as machine:
            machine.log.wait("probe ended: EFI_SUCCESS", timeout=600)
        rounds = re.findall(r"ticks: (\d+) without the box, (\d+) with it", machine.log.text)
    without, with_box = (min(map(int, ticks)) for ticks in zip(*rounds))
    print(f"download_overhead {with_box / without:.3f}")


if __name__ == "__main__":
    main()
