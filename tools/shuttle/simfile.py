"""A small mesh record that writes the viewer's text model format.

Points are added once and referred to by number; faces are lists of point
numbers.  Edges are derived from the faces (each undirected edge once) unless a
part adds its own.  Before writing, every model is checked against what the
viewer's store accepts, so a generator change cannot ship a model that the
viewer refuses.
"""

import math
import os
import re
import tempfile


def _store_budget():
    """The store's memory budget, from the header the viewer and simconv share."""
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform",
                          "api", "store_budget.h")
    with open(header, encoding="utf-8") as f:
        text = f.read()
    names = ("FarHeapAtStart", "CoreReserve", "PointDataSize", "EdgeDataSize", "FaceDataSize",
             "RatioScale", "MostOfAKind")
    found = {name: re.search(r"\b%s = (\d+);" % name, text) for name in names}
    missing = [name for name, match in found.items() if match is None]
    if missing:
        raise RuntimeError("%s: no %s" % (header, ", ".join(missing)))
    return {name: int(match.group(1)) for name, match in found.items()}


_BUDGET = _store_budget()
# The free far heap at start-up, the reserve kept back, and the bytes each point, edge and face
# costs across the twelve lists.
HEAP_AT_START = _BUDGET["FarHeapAtStart"]
HEAP_RESERVE = _BUDGET["CoreReserve"]
BYTES_PER_POINT = _BUDGET["PointDataSize"]
BYTES_PER_EDGE = _BUDGET["EdgeDataSize"]
BYTES_PER_FACE = _BUDGET["FaceDataSize"]
RATIO_SCALE = _BUDGET["RatioScale"]
MAX_COUNT = _BUDGET["MostOfAKind"]
MAX_CORNERS = 6
COORD_LIMIT = 1024.0


def store_capacities(points, edges, faces):
    """The capacities the viewer gives its lists for a model with these counts: each count's
    share in twentieths, at least 1 for a count above 0, and each capacity held at 32767."""
    total = points + edges + faces
    if total == 0:
        return (0, 0, 0)
    shares = [max(count * RATIO_SCALE // total, 1 if count > 0 else 0)
              for count in (points, edges, faces)]
    unit = BYTES_PER_POINT * shares[0] + BYTES_PER_EDGE * shares[1] + BYTES_PER_FACE * shares[2]
    units = (HEAP_AT_START - HEAP_RESERVE) // unit
    return tuple(min(units * share, MAX_COUNT) for share in shares)


def model_fits(points, edges, faces):
    cap = store_capacities(points, edges, faces)
    return (cap[0] >= max(points, 1) and cap[1] >= max(edges, 1)
            and (faces == 0 or cap[2] >= faces))


class Mesh:
    def __init__(self):
        self.points = []          # (x, y, z)
        self.faces = []           # ([corners], colour)
        self.edges = {}           # frozenset({a, b}) -> (a, b, colour), in insertion order
        self.edge_colour_override = {}

    def point(self, x, y, z):
        self.points.append((float(x), float(y), float(z)))
        return len(self.points) - 1

    def face(self, corners, colour, outward=None):
        """Adds a face; with an outward hint (a point inside the part) the
        corners are turned so that the face's normal points away from it."""
        corners = list(corners)
        if outward is not None:
            normal = self.normal(corners)
            centre = self.centroid(corners)
            away = [c - o for c, o in zip(centre, outward)]
            if sum(n * a for n, a in zip(normal, away)) < 0:
                corners.reverse()
        self.faces.append((corners, colour))
        for a, b in zip(corners, corners[1:] + corners[:1]):
            key = frozenset((a, b))
            if key not in self.edges:
                self.edges[key] = (a, b, colour)

    def edge_colour(self, a, b, colour):
        """Gives one derived edge a colour of its own (for outlines and rims)."""
        self.edge_colour_override[frozenset((a, b))] = colour

    def edge(self, a, b, colour):
        key = frozenset((a, b))
        if key not in self.edges:
            self.edges[key] = (a, b, colour)

    def normal(self, corners):
        # Newell's method: robust for slightly non-planar polygons.
        nx = ny = nz = 0.0
        for i, a in enumerate(corners):
            p, q = self.points[a], self.points[corners[(i + 1) % len(corners)]]
            nx += (p[1] - q[1]) * (p[2] + q[2])
            ny += (p[2] - q[2]) * (p[0] + q[0])
            nz += (p[0] - q[0]) * (p[1] + q[1])
        return (nx, ny, nz)

    def centroid(self, corners):
        return tuple(sum(self.points[c][k] for c in corners) / len(corners) for k in range(3))

    def transform(self, fn):
        self.points = [fn(p) for p in self.points]

    def edge_list(self):
        out = []
        for key, (a, b, colour) in self.edges.items():
            out.append((a, b, self.edge_colour_override.get(key, colour)))
        return out

    def check(self, name):
        """Refuses a model the viewer could not load or would draw wrongly."""
        edges = self.edge_list()
        np_, ne, nf = len(self.points), len(edges), len(self.faces)
        problems = []
        if max(np_, ne, nf) > MAX_COUNT:
            problems.append("a count passes %d" % MAX_COUNT)
        if not model_fits(np_, ne, nf):
            problems.append("the store has room for %s, not %s" % (store_capacities(np_, ne, nf), (np_, ne, nf)))
        for p in self.points:
            if any(not abs(c) < COORD_LIMIT for c in p):
                problems.append("coordinate out of range: %s" % (p,))
        for corners, colour in self.faces:
            if not 3 <= len(corners) <= MAX_CORNERS:
                problems.append("face of %d corners" % len(corners))
            if len(set(corners[:3])) < 3:
                problems.append("face whose first three corners repeat: %s" % corners)
            if not 1 <= colour <= 15:
                problems.append("face colour %d" % colour)
            if math.sqrt(sum(c * c for c in self.normal(corners))) < 1e-9:
                problems.append("degenerate face %s" % corners)
        for a, b, colour in edges:
            if a == b or not 1 <= colour <= 15:
                problems.append("bad edge %d %d %d" % (a, b, colour))
        # Consistent winding: a directed edge may be used by one face only.
        directed = {}
        for corners, _ in self.faces:
            for a, b in zip(corners, corners[1:] + corners[:1]):
                if (a, b) in directed:
                    problems.append("faces %s and %s wind against each other" % (directed[(a, b)], corners))
                directed[(a, b)] = corners
        if problems:
            raise SystemExit("%s: %s" % (name, "; ".join(problems[:5])))

    def write(self, path, name):
        self.check(name)
        edges = self.edge_list()
        # Written whole or not at all: under a temporary name beside the file, then renamed.
        folder, base = os.path.split(path)
        fd, temp = tempfile.mkstemp(prefix="." + base + ".", dir=folder or ".")
        try:
            with os.fdopen(fd, "w", encoding="ascii", newline="\n") as f:
                f.write("%d %d %d\n" % (len(self.points), len(edges), len(self.faces)))
                for p in self.points:
                    f.write(" ".join(fmt(c) for c in p) + "\n")
                for a, b, colour in edges:
                    f.write("%d %d %d\n" % (a, b, colour))
                for corners, colour in self.faces:
                    f.write("%d %s %d\n" % (len(corners), " ".join(str(c) for c in corners),
                                             colour))
            os.chmod(temp, 0o644)
            os.replace(temp, path)
        except BaseException:
            os.unlink(temp)
            raise
        return len(self.points), len(edges), len(self.faces)


def fmt(value):
    text = "%.4f" % value
    text = text.rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text
