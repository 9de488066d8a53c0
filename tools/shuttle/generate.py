#!/usr/bin/env python3
"""Writes the shipped models: generate.py [MODELS_DIR] (default: the repository's models/)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import samples  # noqa: E402
import shuttle  # noqa: E402


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "models")
    models = dict(samples.SAMPLES)
    models["shuttle.sim"] = shuttle.build
    for name, build in models.items():
        counts = build().write(os.path.join(out_dir, name), name)
        print("%s: %d points, %d edges, %d faces" % (name, *counts))


if __name__ == "__main__":
    main()
