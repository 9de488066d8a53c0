"""The small sample models: each shows one thing about the viewer."""

import math

from simfile import Mesh


def triangle():
    """The smallest model: one triangle, three white edges, one red face."""
    m = Mesh()
    a, b, c = m.point(0, 0, 0), m.point(1, 0, 0), m.point(0, 1, 0)
    for p, q in ((a, b), (b, c), (c, a)):
        m.edge(p, q, 15)
    m.faces.append(([a, b, c], 4))
    return m


def cube():
    """Six faces in six colours: shows the face order from every side."""
    m = Mesh()
    corner = {}
    for x in (-1, 1):
        for y in (-1, 1):
            for z in (-1, 1):
                corner[(x, y, z)] = m.point(x, y, z)
    sides = [  # (axis, sign, colour)
        (0, 1, 12), (0, -1, 10), (1, 1, 9), (1, -1, 14), (2, 1, 13), (2, -1, 11)]
    for axis, sign, colour in sides:
        u, v = [k for k in range(3) if k != axis]
        quad = []
        for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            key = [0, 0, 0]
            key[axis], key[u], key[v] = sign, a, b
            quad.append(corner[tuple(key)])
        m.face(quad, colour, outward=(0, 0, 0))
    return m


def tetrahedron():
    m = Mesh()
    pts = [m.point(*p) for p in ((1, 1, 1), (1, -1, -1), (-1, 1, -1), (-1, -1, 1))]
    for i, colour in enumerate((12, 10, 9, 14)):
        m.face([p for j, p in enumerate(pts) if j != i], colour, outward=(0, 0, 0))
    return m


def icosahedron():
    """Twenty triangles: many faces whose boxes overlap, a test of the face order."""
    m = Mesh()
    g = (1 + math.sqrt(5)) / 2
    raw = []
    for a in (-1, 1):
        for b in (-g, g):
            raw += [(0, a, b), (a, b, 0), (b, 0, a)]
    pts = [m.point(*p) for p in raw]
    edge_len = 2.0
    near = lambda i, j: abs(math.dist(raw[i], raw[j]) - edge_len) < 1e-6
    palette = (15, 11, 9, 14, 13)
    faces = []
    for i in range(12):
        for j in range(i + 1, 12):
            for k in range(j + 1, 12):
                if near(i, j) and near(j, k) and near(i, k):
                    faces.append((i, j, k))
    for n, (i, j, k) in enumerate(faces):
        m.face([pts[i], pts[j], pts[k]], palette[n % len(palette)], outward=(0, 0, 0))
    return m


def torus(rings=16, sides=8, big=3.0, small=1.0):
    """A ring with a hole: faces in front of and behind each other at once."""
    m = Mesh()
    grid = [[m.point((big + small * math.cos(2 * math.pi * j / sides)) * math.cos(2 * math.pi * i / rings),
                     (big + small * math.cos(2 * math.pi * j / sides)) * math.sin(2 * math.pi * i / rings),
                     small * math.sin(2 * math.pi * j / sides))
             for j in range(sides)] for i in range(rings)]
    bands = (14, 12, 13, 9, 11, 10, 9, 13)
    for i in range(rings):
        for j in range(sides):
            i2, j2 = (i + 1) % rings, (j + 1) % sides
            a = 2 * math.pi * (i + 0.5) / rings
            axis = (big * math.cos(a), big * math.sin(a), 0)
            m.face([grid[i][j], grid[i2][j], grid[i2][j2], grid[i][j2]], bands[j], outward=axis)
    return m


SAMPLES = {
    "triangle.sim": triangle,
    "cube.sim": cube,
    "tetrahedron.sim": tetrahedron,
    "icosahedron.sim": icosahedron,
    "torus.sim": torus,
}
