#!/usr/bin/env python3
"""Writes the shipped models: generate.py [MODELS_DIR] (default: the repository's models/)."""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import samples  # noqa: E402
import shuttle  # noqa: E402


def project_version(here):
    """The version in the project's CMakeLists.txt, the one every program reports."""
    with open(os.path.join(here, "..", "..", "CMakeLists.txt"), encoding="utf-8") as f:
        found = re.search(r"project\(stereon VERSION ([0-9.]+)", f.read())
    return found.group(1) if found else "unknown"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(
        prog="generate.py", description="Writes the shuttle and the sample models.")
    parser.add_argument("models_dir", nargs="?", default=os.path.join(here, "..", "..", "models"),
                        metavar="MODELS_DIR", help="where to write them (default: models/)")
    parser.add_argument("-V", "--version", action="version",
                        version="generate.py " + project_version(here))
    out_dir = parser.parse_args().models_dir
    if not os.path.isdir(out_dir):
        parser.error("%s: no such folder (make it first, or name another)" % out_dir)
    models = dict(samples.SAMPLES)
    models["shuttle.sim"] = shuttle.build
    for name, build in models.items():
        try:
            counts = build().write(os.path.join(out_dir, name), name)
        except OSError as e:
            sys.exit("generate.py: %s: cannot write %s: %s" % (out_dir, name, e.strerror))
        print("%s: %d points, %d edges, %d faces" % (name, *counts))


if __name__ == "__main__":
    main()
