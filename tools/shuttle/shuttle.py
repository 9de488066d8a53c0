"""Our low-polygon space shuttle orbiter.

Built in a natural frame (X toward the nose, Y to the left wing, Z up, one
unit about three metres), then turned into the viewer's frame: the viewer looks
along +z, shows model +x upward and +y to the right in the left eye's image.
The orbiter is shown from above and a little from the side, so the delta
wings, the tail fin and the cockpit windows all read at first sight.
"""

import math

from simfile import Mesh

WHITE, GREY, DARK, BLUE, LIGHT_BLUE, CYAN, RED, YELLOW, ORANGE = 15, 7, 8, 1, 9, 11, 12, 14, 6

# Fuselage cross-section, half of it: (y, z) with y in 0..1 of the half-width
# and z in 0..1 of the height; mirrored to a closed ring of 12 corners.
HALF_RING = [(0.55, 0.95), (0.9, 0.78), (1.0, 0.45), (0.92, 0.08), (0.55, 0.0)]
# Colours of the ring's faces, counted from the top going down one side.
# Neighbouring faces have no order in the viewer's painting, so where one side
# turns away a face of the band next to it may be painted over it: the bands
# change colour a step at a time (white, grey, dark keel), never white to dark.
RING_COLOURS = [WHITE, WHITE, GREY, GREY, GREY, DARK]

# Fuselage stations from the nose back: (X, half-width, bottom z, top z).  The
# faces between them are kept short along the body (about half a unit), so that
# under a turn a face on one side of the body and a face on the other are still
# apart along some axis of the viewer's frame: the viewer paints faces back to
# front by their boxes alone, and two faces whose boxes overlap along every axis
# are painted in no particular order.
FORE_BODY = [
    (5.70, 0.30, 0.25, 0.90),
    (5.25, 0.58, 0.08, 1.30),
    (4.65, 0.78, 0.00, 1.72),   # windscreen starts
    (4.05, 0.85, 0.00, 2.12),   # top of the flight deck
    (3.35, 0.85, 0.00, 2.02),
]
BAY_START, BAY_END, BAY_BAYS = 2.70, -3.60, 12   # the payload bay doors, frame by frame
AFT_BODY = [
    (-4.40, 0.87, 0.00, 1.92),
    (-5.20, 0.90, 0.00, 1.95),  # aft fuselage, engine base
]
STATIONS = (FORE_BODY
            + [(BAY_START + (BAY_END - BAY_START) * i / BAY_BAYS, 0.85, 0.00, 1.90) for i in range(BAY_BAYS + 1)]
            + AFT_BODY)
NOSE_TIP = (6.05, 0.0, 0.50)
WINDSCREEN = 2  # index of the station where the windows start
BAY = (len(FORE_BODY), len(FORE_BODY) + BAY_BAYS)   # the payload bay runs between these two stations


def ring_profile():
    """The full ring, starting at the top centre and going round the +Y side first."""
    right = [(y, z) for y, z in HALF_RING]
    left = [(-y, z) for y, z in reversed(HALF_RING)]
    return [(0.0, 1.0)] + right + [(0.0, 0.0)] + left


def fuselage(m):
    profile = ring_profile()
    n = len(profile)
    rings = []
    for x, w, zb, zt in STATIONS:
        rings.append([m.point(x, py * w, zb + pz * (zt - zb)) for py, pz in profile])
    tip = m.point(*NOSE_TIP)
    for j in range(n):
        k = (j + 1) % n
        m.face([tip, rings[0][j], rings[0][k]], DARK, outward=(NOSE_TIP[0] - 1, 0, 0.5))
    for s in range(len(rings) - 1):
        a, b = rings[s], rings[s + 1]
        centre = tuple(0.5 * (p + q) for p, q in zip(middle(STATIONS[s]), middle(STATIONS[s + 1])))
        for j in range(n):
            k = (j + 1) % n
            band = min(j, n - 1 - j)  # 0 at the top, growing toward the keel on both sides
            colour = RING_COLOURS[band]
            if s == 0:
                colour = DARK if band >= 2 else GREY   # nose cap
            if s == WINDSCREEN and band <= 1:
                colour = LIGHT_BLUE                    # the forward windows
            if s == WINDSCREEN + 1 and band == 2:
                colour = LIGHT_BLUE                    # the side windows
            m.face([a[j], a[k], b[k], b[j]], colour, outward=centre)
        if BAY[0] <= s < BAY[1]:
            # The seam between the two payload bay doors.
            m.edge_colour(a[0], b[0], GREY)
    # The engine base: the last ring closed by faces of at most six corners.
    base = rings[-1]
    inside = middle(STATIONS[-2])
    for piece in ([10, 11, 0, 1, 2], [2, 3, 4, 5, 6], [6, 7, 8, 9, 10], [2, 6, 10]):
        m.face([base[j] for j in piece], DARK, outward=inside)
    return rings


def middle(station):
    x, _, zb, zt = station
    return (x, 0.0, 0.5 * (zb + zt))


def sheet(m, outline, panels):
    """A thin part (wing, elevon, fin, flap) as a single sheet: one face per
    panel, no thickness.  The viewer fills both windings of a face in the same
    colour, so a sheet looks alike from both sides; a slab's top and bottom
    would overlap in every box axis and be painted in no particular order."""
    points = [m.point(*p) for p in outline]
    for corners, colour in panels:
        m.face([points[c] for c in corners], colour)
    return points


def wing(m, side):
    """One delta wing, side +1 for the left (+Y), −1 for the right."""
    # Planform: root leading edge, break, tip leading edge, tip trailing edge,
    # root trailing edge, the elevon hinge line, and where the leading edge
    # meets the line between the two elevons.
    plan = [
        (2.30, 0.80),   # 0 root, leading edge of the glove
        (-1.10, 1.65),  # 1 break between glove and wing
        (-4.15, 3.90),  # 2 tip, leading edge
        (-4.85, 3.90),  # 3 tip, elevon hinge
        (-5.25, 3.90),  # 4 tip, trailing edge
        (-5.40, 2.30),  # 5 trailing edge between the elevons
        (-5.45, 0.80),  # 6 root, trailing edge
        (-4.70, 0.80),  # 7 root, elevon hinge
        (-4.80, 2.30),  # 8 hinge between the elevons
        (-1.10, 0.80),  # 9 root at the break
        (-1.98, 2.30),  # 10 leading edge abreast of the elevon break
    ]
    # A flat sheet a little above the keel, rising slightly toward the tip.
    outline = [(x, side * y, 0.22 + 0.04 * (y - 0.8) / 3.1) for x, y in plan]
    points = sheet(m, outline, [
        ([0, 1, 9], WHITE),           # glove
        ([9, 1, 10, 8, 7], WHITE),    # inboard wing
        ([10, 2, 3, 8], WHITE),       # outboard wing
        ([7, 8, 5, 6], GREY),         # inboard elevon
        ([8, 3, 4, 5], GREY),         # outboard elevon
    ])
    # The leading edge reads as one line in edges mode, the panel seams as grey.
    for a, b in ((1, 10), (10, 2)):
        m.edge_colour(points[a], points[b], WHITE)
    for a, b in ((9, 1), (10, 8)):
        m.edge_colour(points[a], points[b], GREY)


def tail_fin(m):
    root, split, tip = 1.96, 2.40, 4.70
    leading = lambda z: -2.75 - 2.00 * (z - root) / (tip - root)
    hinge = lambda z: -4.85 - 0.10 * (z - root) / (tip - root)
    trailing = lambda z: -5.40 - 0.05 * (z - root) / (tip - root)
    # Cut across above the pods, so the pods' boxes meet only the fin's root strip.
    outline = [(edge(z), z) for z in (root, split, tip) for edge in (leading, hinge, trailing)]
    panels = [([0, 3, 4, 1], GREY), ([3, 6, 7, 4], GREY),   # fin
              ([1, 4, 5, 2], DARK), ([4, 7, 8, 5], DARK)]   # rudder
    # Grey, not white, so that the fin stands out against the white wing behind it.
    points = sheet(m, [(x, 0.0, z) for x, z in outline], panels)
    for a, b in ((0, 3), (3, 6), (6, 7), (7, 8), (8, 5), (5, 2)):
        m.edge_colour(points[a], points[b], WHITE)
    for a, b in ((3, 4), (4, 5)):
        m.edge_colour(points[a], points[b], GREY)


def oms_pod(m, side):
    """One orbital manoeuvring pod beside the fin, on top of the aft fuselage."""
    sections = [(-2.90, 0.05, 0.02), (-3.60, 0.30, 0.28), (-5.25, 0.32, 0.30)]
    cy, cz = 0.55 * side, 1.86
    rings = []
    for x, w, h in sections:
        ring = [(x, cy + side * w, cz), (x, cy + side * w * 0.6, cz + h), (x, cy - side * w * 0.5, cz + h * 0.8),
                (x, cy - side * w * 0.8, cz)]
        rings.append([m.point(*p) for p in ring])
    inside = (-4.0, cy, cz + 0.1)
    # Grey like the fin, which they meet in no painting order.
    for s in range(len(rings) - 1):
        for j in range(3):
            m.face([rings[s][j], rings[s][j + 1], rings[s + 1][j + 1], rings[s + 1][j]], GREY, outward=inside)
    m.face(rings[0], GREY, outward=inside)
    m.face(rings[-1], DARK, outward=inside)
    # The pod's engine nozzle.
    return rings


def engine_bell(m, y, z, throat=0.17, exit_radius=0.40, start=-5.15, end=-6.05, sides=8):
    throat_ring, exit_ring = [], []
    for i in range(sides):
        a = 2 * math.pi * (i + 0.5) / sides
        throat_ring.append(m.point(start, y + throat * math.cos(a), z + throat * math.sin(a)))
        exit_ring.append(m.point(end, y + exit_radius * math.cos(a), z + exit_radius * math.sin(a)))
    for i in range(sides):
        j = (i + 1) % sides
        m.face([throat_ring[i], throat_ring[j], exit_ring[j], exit_ring[i]], GREY if i < sides // 2 else DARK,
               outward=(0.5 * (start + end), y, z))
        m.edge_colour(exit_ring[i], exit_ring[j], ORANGE)


def body_flap(m):
    sheet(m, [(-5.20, 0.80, 0.12), (-5.95, 0.80, 0.16), (-5.95, -0.80, 0.16), (-5.20, -0.80, 0.12)],
          [([0, 1, 2, 3], DARK)])


def orbiter():
    m = Mesh()
    fuselage(m)
    wing(m, +1)
    wing(m, -1)
    tail_fin(m)
    oms_pod(m, +1)
    oms_pod(m, -1)
    engine_bell(m, 0.0, 1.30)
    engine_bell(m, 0.48, 0.62)
    engine_bell(m, -0.48, 0.62)
    body_flap(m)
    return m


def view_frame(roll_deg=25.0, pitch_deg=15.0):
    """From the natural frame to the viewer's: top toward the eyes, then a
    roll that shows the fin's side and a pitch that lifts the nose away."""
    roll, pitch = math.radians(roll_deg), math.radians(pitch_deg)

    def turn(p):
        x, y, z = p[0], -p[1], -(p[2] - 1.2)           # half turn about X: top faces the eyes
        y, z = y * math.cos(roll) - z * math.sin(roll), y * math.sin(roll) + z * math.cos(roll)
        x, z = x * math.cos(pitch) - z * math.sin(pitch), x * math.sin(pitch) + z * math.cos(pitch)
        return (x, y, z)

    return turn


def build():
    m = orbiter()
    m.transform(view_frame())
    return m
