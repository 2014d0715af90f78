"""The volumes, as an independent reader sees them."""

import shutil
import subprocess

import pytest

from vm import paths

# Only a whole flash image has the file that holds the reset vector.
NOT_A_WHOLE_IMAGE = "parse: not a single Volume Top File is found, the image may be corrupted"


@pytest.mark.parametrize("name", ["tavrel.fv", "refboard.fv"])
def test_is_read_without_complaint(name, tmp_path):
    volume = shutil.copy(paths.FIRMWARE / name, tmp_path)
    done = subprocess.run(["UEFIExtract", volume, "report"], capture_output=True, text=True, check=True)
    assert set((done.stdout + done.stderr).splitlines()) <= {NOT_A_WHOLE_IMAGE}
    report = (tmp_path / f"{name}.report.txt").read_text()
    assert "DXE driver" in report and "PE32 image" in report
