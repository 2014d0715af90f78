"""Debian packages that the project takes files from, but must not install."""

import fcntl
import re
import shutil
import subprocess
import tempfile
from collections.abc import Callable
from pathlib import Path

CACHE = Path(__file__).resolve().parents[1] / "build/cache"


def cached(name: str, make: Callable[[Path], None]) -> Path:
    """A folder under build/cache, which `make` fills the first time. Safe among processes that run side by side."""
    CACHE.mkdir(parents=True, exist_ok=True)
    folder = CACHE / name
    with (CACHE / f"{name}.lock").open("w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not folder.exists():
            partial = CACHE / f"{name}.partial"
            shutil.rmtree(partial, ignore_errors=True)
            partial.mkdir()
            make(partial)
            partial.rename(folder)
    return folder


def first_dependency(package: str) -> str:
    """The package that a metapackage stands for at present."""
    lines = _run(["apt-cache", "depends", "--important", package]).splitlines()
    return next(line.split()[-1] for line in lines if "Depends:" in line)


def unpack(package: str, folder: Path, *patterns: str) -> None:
    """Downloads a package and extracts the files that match the shell patterns, such as "./boot/vmlinuz-*"."""
    _run(["apt-get", "download", package], folder)
    (archive,) = folder.glob("*.deb")
    with subprocess.Popen(["dpkg-deb", "--fsys-tarfile", archive], stdout=subprocess.PIPE) as files:
        subprocess.run(["tar", "-x", "-C", folder, "--wildcards", *patterns], stdin=files.stdout, check=True)
    archive.unlink()


def unpack_source(package: str, folder: Path) -> None:
    """Unpacks a source package, with Debian's patches, as `folder`/source. The machine's APT state is left alone."""
    with tempfile.TemporaryDirectory(dir=folder) as name:
        work = Path(name)
        options = _options_for_sources(work)
        _run(["apt-get", *options, "update"])
        _run(["apt-get", *options, "source", "--download-only", package], work)
        (description,) = work.glob("*.dsc")
        _run(["dpkg-source", "--no-copy", "--extract", str(description), str(folder / "source")])


def _options_for_sources(work: Path) -> list[str]:
    """Makes a private copy of the machine's repositories that lists sources in place of binaries."""
    for name in ("sources", "lists/partial", "cache"):
        (work / name).mkdir(parents=True)
    apt = Path("/etc/apt")
    for path in [*apt.glob("sources.list"), *apt.glob("sources.list.d/*")]:
        text = re.sub(r"(?m)^Types:.*", "Types: deb-src", path.read_text())
        (work / "sources" / path.name).write_text(re.sub(r"(?m)^deb(?=\s)", "deb-src", text))
    folders = {"Etc::SourceList": "/dev/null", "Etc::SourceParts": work / "sources", "State::Lists": work / "lists",
               "Cache": work / "cache"}
    return [f"-oDir::{key}={value}" for key, value in folders.items()]


def _run(command: list[str], folder: Path | None = None) -> str:
    done = subprocess.run(command, cwd=folder, capture_output=True, text=True)
    if done.returncode != 0:
        raise OSError(f"{' '.join(command)} failed; `apt-get update` may help:\n{done.stderr}")
    return done.stdout
