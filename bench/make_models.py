#!/usr/bin/env python3
"""Writes the benchmarks' models: make_models.py OUT_DIR.

mesh-2k.sim   a torus of 2048 points, 4096 edges, 2048 faces: a mesh of a few thousand points
limit.sim     a torus of 3640 points, 7280 edges, 3640 faces: what the store had room for at
              these proportions while its far heap was 423204 bytes
full.sim      a torus of 217 x 151: 32767 points, 32767 edges (the circles round the tube) and
              32767 faces, every count at the format's limit
teapot.obj    the shipped teapot as an OBJ file, for the general viewer the comparison runs
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools", "shuttle"))

import math  # noqa: E402

from simfile import Mesh  # noqa: E402


def ring(rings, sides):
    """A torus of rings x sides quads, coloured in bands round the tube."""
    m = Mesh()
    angle = lambda k, n: 2 * math.pi * k / n  # noqa: E731
    names = {}
    for i in range(rings):
        for j in range(sides):
            r = 3.0 + math.cos(angle(j, sides))
            names[i, j] = m.point(r * math.cos(angle(i, rings)), r * math.sin(angle(i, rings)),
                                  math.sin(angle(j, sides)))
    for i in range(rings):
        centre = (3.0 * math.cos(angle(i + 0.5, rings)), 3.0 * math.sin(angle(i + 0.5, rings)), 0.0)
        for j in range(sides):
            quad = [names[i, j], names[(i + 1) % rings, j], names[(i + 1) % rings, (j + 1) % sides],
                    names[i, (j + 1) % sides]]
            m.face(quad, 9 + j % 6, outward=centre)
    return m


def full_torus():
    """The model at the format's limit: 217 x 151 = 32767 points and quads; its edges are the
    circles round the tube only, one per point, so all three counts are 32767."""
    rings, sides = 217, 151
    m = ring(rings, sides)
    m.edges = {}
    for i in range(rings):
        for j in range(sides):
            a, b = i * sides + j, i * sides + (j + 1) % sides
            m.edge(a, b, 9 + i % 6)
    return m


def sim_to_obj(sim_path, obj_path):
    tokens = open(sim_path, encoding="ascii").read().split()
    points, edges, faces = (int(t) for t in tokens[:3])
    at = 3
    lines = []
    for _ in range(points):
        lines.append("v %s %s %s" % tuple(tokens[at:at + 3]))
        at += 3
    at += 3 * edges
    for _ in range(faces):
        n = int(tokens[at])
        lines.append("f " + " ".join(str(int(t) + 1) for t in tokens[at + 1:at + 1 + n]))
        at += n + 2
    with open(obj_path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    meshes = (("mesh-2k.sim", ring(64, 32)), ("limit.sim", ring(91, 40)), ("full.sim", full_torus()))
    for name, mesh in meshes:
        counts = mesh.write(os.path.join(out, name), name)
        print("%s: %d points, %d edges, %d faces" % (name, *counts))
    sim_to_obj(os.path.join(HERE, "..", "models", "teapot.sim"), os.path.join(out, "teapot.obj"))


if __name__ == "__main__":
    main()
