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
RING_COLOURS = [WHITE, WHITE, GREY, GREY, DARK, DARK]

# Fuselage stations from the nose back: (X, half-width, bottom z, top z).
STATIONS = [
    (5.70, 0.30, 0.25, 0.90),
    (5.25, 0.58, 0.08, 1.30),
    (4.65, 0.78, 0.00, 1.72),   # windscreen starts
    (4.05, 0.85, 0.00, 2.12),   # top of the flight deck
    (3.35, 0.85, 0.00, 2.02),
    (2.70, 0.85, 0.00, 1.90),   # payload bay doors start
    (1.60, 0.85, 0.00, 1.90),   # door frames: they also let the points mode show the body
    (0.50, 0.85, 0.00, 1.90),
    (-0.60, 0.85, 0.00, 1.90),
    (-1.70, 0.85, 0.00, 1.90),
    (-2.70, 0.85, 0.00, 1.90),
    (-3.60, 0.85, 0.00, 1.90),  # payload bay doors end
    (-5.20, 0.90, 0.00, 1.95),  # aft fuselage, engine base
]
NOSE_TIP = (6.05, 0.0, 0.50)
WINDSCREEN = 2  # index of the station where the windows start
BAY = (5, 11)   # the payload bay runs between these two stations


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


def slab(m, outline_top, outline_bottom, top_faces, bottom_faces, edge_faces):
    """A thin part (wing, fin): the same outline at two heights, faces over
    each side and round the rim."""
    top = [m.point(*p) for p in outline_top]
    bottom = [m.point(*p) for p in outline_bottom]
    mid = tuple(sum(c) / (2 * len(outline_top)) for c in zip(*(outline_top + outline_bottom)))
    for corners, colour in top_faces:
        m.face([top[c] for c in corners], colour, outward=mid)
    for corners, colour in bottom_faces:
        m.face([bottom[c] for c in corners], colour, outward=mid)
    for a, b, colour in edge_faces:
        m.face([top[a], top[b], bottom[b], bottom[a]], colour, outward=mid)
    return top, bottom


def wing(m, side):
    """One delta wing, side +1 for the left (+Y), −1 for the right."""
    # Planform: root leading edge, break, tip leading edge, tip trailing edge,
    # root trailing edge, and the elevon hinge line.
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
    ]
    top_z = [0.42, 0.34, 0.24, 0.24, 0.22, 0.28, 0.36, 0.44, 0.34, 0.55]
    bottom_z = 0.06
    top = [(x, side * y, z) for (x, y), z in zip(plan, top_z)]
    bottom = [(x, side * y, bottom_z + (0.04 if y > 3 else 0.0)) for x, y in plan]
    top_faces = [
        ([0, 1, 9], WHITE),
        ([9, 1, 2, 3, 8, 7], WHITE),
        ([7, 8, 5, 6], GREY),        # inboard elevon
        ([8, 3, 4, 5], GREY),        # outboard elevon
    ]
    bottom_faces = [
        ([0, 1, 9], DARK),
        ([9, 1, 2, 3, 8, 7], DARK),
        ([7, 8, 5, 6], DARK),
        ([8, 3, 4, 5], DARK),
    ]
    rim = [(0, 1, DARK), (1, 2, DARK), (2, 3, DARK), (3, 4, DARK), (4, 5, GREY), (5, 6, GREY)]
    slab(m, top, bottom, top_faces, bottom_faces, rim)


def tail_fin(m):
    half = 0.10
    outline = [
        (-2.75, 1.90),  # 0 root, leading edge
        (-4.75, 4.70),  # 1 tip, leading edge
        (-5.45, 4.70),  # 2 tip, trailing edge
        (-5.40, 1.95),  # 3 root, trailing edge
        (-4.95, 4.70),  # 4 tip, rudder hinge
        (-4.85, 1.95),  # 5 root, rudder hinge
    ]
    thin = lambda z: half * (1.0 - 0.5 * (z - 1.9) / 2.8)
    left = [(x, thin(z), z) for x, z in outline]
    right = [(x, -thin(z), z) for x, z in outline]
    # Grey, not white, so that the fin stands out against the white wing behind it.
    faces = [([0, 1, 4, 5], GREY), ([5, 4, 2, 3], DARK)]
    top, bottom = slab(m, left, right, faces, faces, [(0, 1, DARK), (1, 4, DARK), (4, 2, DARK), (2, 3, GREY)])
    for side in (top, bottom):
        for a, b in ((0, 1), (1, 4), (4, 2), (2, 3)):
            m.edge_colour(side[a], side[b], WHITE)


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
    for s in range(len(rings) - 1):
        for j in range(3):
            m.face([rings[s][j], rings[s][j + 1], rings[s + 1][j + 1], rings[s + 1][j]], WHITE, outward=inside)
    m.face(rings[0], WHITE, outward=inside)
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
    outline = [(-5.20, 0.80), (-5.95, 0.80), (-5.95, -0.80), (-5.20, -0.80)]
    top = [(x, y, 0.26) for x, y in outline]
    bottom = [(x, y, 0.06) for x, y in outline]
    slab(m, top, bottom, [([3, 2, 1, 0], DARK)], [([3, 2, 1, 0], DARK)],
         [(0, 1, DARK), (1, 2, DARK), (2, 3, DARK)])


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
