#!/usr/bin/env python3
"""How much on-screen parallax a model shows in the views with the default settings.

Usage: bench/parallax.py MODEL.sim...

For each model, as stereon fits it (its box centred on the origin, its longest side 12 units), the
parallax of its nearest and its farthest point in the upright views, relative to the fitted
centre (where the views put zero parallax): in picture columns and as a share of the view's width
(the anaglyph's, one eye's picture of a pair), the spread between them, and the eye separation
(--eye-separation) that brings the spread within 1/30 of the width, the usual limit for comfortable
stereo on a monitor. The geometry is the viewer's: eyes 32 units before the screen plane, 3.1 units
either side of the axis, 20.358334 pixels a unit down the screen's columns, the 640x350 screen shown
at 4:3, so one screen row is 3*640/(4*350) picture columns; the anaglyph is 481 columns wide.
"""

import sys

DIST = 32.0
HALF_EYE = 3.1
SCALEY = 20.358334
COLUMNS_PER_ROW = 3 * 640 / (4 * 350)
VIEW_WIDTH = 481
LIMIT = 1 / 30


def points_of(path):
    words = open(path).read().split()
    n = int(words[0])
    return [tuple(float(w) for w in words[3 + 3 * i: 6 + 3 * i]) for i in range(n)]


def parallax_columns(z, half_eye=HALF_EYE):
    # Each eye's copy moves along the eyes' line by scaley * e * (D / (D + z) - 1) rows from
    # where the fitted centre's copy lies; the two move opposite ways.
    return 2 * half_eye * SCALEY * (DIST / (DIST + z) - 1) * COLUMNS_PER_ROW


def main():
    print("| model | depth (units) | nearest | farthest | spread | share of width | "
          "eye separation for 1/30 |")
    print("|---|---|---|---|---|---|---|")
    for path in sys.argv[1:]:
        pts = points_of(path)
        lo = [min(p[k] for p in pts) for k in range(3)]
        hi = [max(p[k] for p in pts) for k in range(3)]
        scale = 12.0 / max(h - l for h, l in zip(hi, lo))
        centre = (lo[2] + hi[2]) / 2
        zs = [(p[2] - centre) * scale for p in pts]
        near, far = parallax_columns(min(zs)), parallax_columns(max(zs))
        spread = near - far
        share = spread / VIEW_WIDTH
        within = min(6.2, 6.2 * LIMIT / share) if share > 0 else 6.2
        print("| %s | %.1f | %+.1f | %+.1f | %.1f | 1/%.0f | %s |" % (
            path.rsplit("/", 1)[-1], max(zs) - min(zs), near, far, spread,
            1 / share if share else float("inf"),
            "6.2 (the default)" if within >= 6.2 else "%.1f" % within))


if __name__ == "__main__":
    main()
