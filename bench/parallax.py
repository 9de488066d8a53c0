#!/usr/bin/env python3
"""How much on-screen parallax a model shows in the views for today's eyes with the defaults.

Usage: bench/parallax.py MODEL.sim...

For each model, as stereon fits it (its box centred on the origin, its longest side 12 units) and
as the views then frame it at start-up: the scale the framing keeps (1: the settings' own, less
where the model would not fit an eye's picture within the margin), the eye separation chosen for
it (at most 1/32 of the picture's width between the nearest and the farthest point, never more
than the program's 6.2), and with those the parallax of its nearest and its farthest point
relative to the fitted centre (where the views put zero parallax), in picture columns of the
481-column anaglyph (one eye's picture of a pair is as wide), the spread between them and its
share of the width; beside it, the spread the program's own constants give (--framing as-drawn).
The geometry is the viewer's: eyes 32 units before the screen plane, 27.95625 pixels a unit
across the screen's rows and 20.358334 down its columns, each eye's viewport 308 columns by 350
rows, the 640x350 screen shown at 4:3, so one screen row is 3*640/(4*350) picture columns.
"""

import math
import sys

DIST = 32.0
HALF_EYE = 3.1
SCALEX, SCALEY = 27.95625, 20.358334
COLUMNS_PER_ROW = 3 * 640 / (4 * 350)
ROWS = 350
VIEW_WIDTH = 481
# The framing's room from the projection centre, in screen pixels: columns 153 of the left
# viewport's 0..307 less the margin of 6, rows 174 of 0..349 less the margin.
ACROSS, ALONG = 153 - 6, 174 - 6
CHOSEN = 1 / 32


def points_of(path):
    words = open(path).read().split()
    n = int(words[0])
    return [tuple(float(w) for w in words[3 + 3 * i: 6 + 3 * i]) for i in range(n)]


def fitted(pts):
    lo = [min(p[k] for p in pts) for k in range(3)]
    hi = [max(p[k] for p in pts) for k in range(3)]
    scale = 12.0 / max(h - l for h, l in zip(hi, lo))
    return [tuple((p[k] - (lo[k] + hi[k]) / 2) * scale for k in range(3)) for p in pts]


def framing_scale(pts):
    across = along = 0
    for x, y, z in pts:
        t = DIST / (DIST + z)
        across = max(across, abs(y) * t)
        along = max(along, abs(x) * t + HALF_EYE * abs(1 - t))
    return min(1.0, ACROSS / (across * SCALEX) if across else 1,
               ALONG / (along * SCALEY) if along else 1)


def parallax_columns(z, half_eye, scaley):
    # Each eye's copy moves along the eyes' line by scaley * e * (D / (D + z) - 1) rows from
    # where the fitted centre's copy lies; the two move opposite ways.
    return 2 * half_eye * scaley * (DIST / (DIST + z) - 1) * COLUMNS_PER_ROW


def main():
    print("| model | depth once fitted | scale kept | eye separation | parallax, nearest / farthest "
          "| spread | as drawn (6.2) |")
    print("|---|---|---|---|---|---|---|")
    for path in sys.argv[1:]:
        pts = fitted(points_of(path))
        zs = [p[2] for p in pts]
        k = framing_scale(pts)
        sy = SCALEY * k
        depth = max(zs) / (DIST + max(zs)) - min(zs) / (DIST + min(zs))
        e = HALF_EYE if depth <= 0 else min(HALF_EYE, CHOSEN * ROWS / (2 * sy * depth))
        e = math.floor(e * 200) / 200
        near, far = parallax_columns(min(zs), e, sy), parallax_columns(max(zs), e, sy)
        spread = near - far
        old = parallax_columns(min(zs), HALF_EYE, SCALEY) - parallax_columns(max(zs), HALF_EYE,
                                                                              SCALEY)

        def share(s):
            return "%.1f (1/%.0f)" % (s, VIEW_WIDTH / s) if s > 0 else "0"

        print("| %s | %.1f | %.2f | %.2f | %+.1f / %+.1f | %s | %s |" % (
            path.rsplit("/", 1)[-1], max(zs) - min(zs), k, 2 * e, near, far, share(spread),
            share(old)))


if __name__ == "__main__":
    main()
