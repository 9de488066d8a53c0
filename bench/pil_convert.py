#!/usr/bin/env python3
"""The general-purpose baseline for pictor: pil_convert.py NAME OUT.png turns NAME.raw (640x480
colour indices) and NAME.clt (256 red, green, blue bytes) into a palette PNG with PIL, showing
each table value as the screen does (6 bits widened to 8)."""

import sys

from PIL import Image

name, out = sys.argv[1], sys.argv[2]
with open(name + ".raw", "rb") as f:
    image = Image.frombytes("P", (640, 480), f.read(640 * 480))
with open(name + ".clt", "rb") as f:
    table = f.read(768)
image.putpalette(bytes(((v >> 2) << 2) | (v >> 6) for v in table))
image.save(out)
