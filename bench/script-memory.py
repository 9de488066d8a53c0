#!/usr/bin/env python3
"""The memory an input script takes: stereon, headless, replays a script of N commands (all due at
once, so the run is short) and the peak resident memory beyond a run without a script is divided
by N.

usage: script-memory.py BUILD_DIR [N]   (default 10 million; writes a temporary file of 10 bytes
a command)
"""
import os
import pathlib
import subprocess
import sys
import tempfile

build = pathlib.Path(sys.argv[1]).resolve()
count = int(sys.argv[2]) if len(sys.argv) > 2 else 10_000_000
models = pathlib.Path(__file__).resolve().parent.parent / "models"


def peak_kib(*args):
    child = subprocess.Popen([str(build / "stereon"), "--headless", *args], cwd=models,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(child.pid, 0)
    return usage.ru_maxrss


# Written in pieces: a child's peak memory starts from this process's (Linux keeps it across exec).
with tempfile.NamedTemporaryFile("w", suffix=".txt") as script:
    for done in range(0, count, 100_000):
        script.write("move 1 -1\n" * min(100_000, count - done))
    script.flush()
    base = peak_kib()
    with_script = peak_kib("--input", script.name)
print(f"input script of {count} commands: peak {with_script / 1024:.0f} MiB "
      f"({(with_script - base) * 1024 / count:.1f} bytes a command)")
