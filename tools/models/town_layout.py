"""Where the town's pieces stand: the plan that town.py models and the overworld scene follows.

Game axes: metres, y up. The house's plateau lies at y = 15 north of z = 52; the town's streets
at y = 0 south of z = -45; the hill road winds down between them. Plain Python (no Blender), so
the numbers can be read and reused by other scripts.
"""

import math

PLATEAU = 15.0
PLATEAU_EDGE_Z = 52.0
TOWN_EDGE = -45.0
KERB_TOP = 0.12
ROAD_WIDTH = 7.0

# The hill road from the house's parking bay to the north end of the main street.
ROAD_POINTS = [
    (-26.0, 64.0), (-5.0, 62.0), (28.0, 52.0), (44.0, 36.0), (30.0, 22.0), (-20.0, 10.0),
    (-62.0, -2.0), (-74.0, -16.0), (-62.0, -34.0), (-50.0, -42.0), (-50.0, -50.0),
]
RAMP_START = 55.0  # metres along the road where the descent begins
RAMP_END_MARGIN = 12.0  # the last metres before the main street are level

# Town streets as road rectangles (x0, z0, x1, z1) with their tops at y = 0.
TOWN_ROADS = [
    (-53.5, -130.0, -46.5, -50.0),  # the main street, along z
    (-110.0, -85.5, -53.5, -78.5),  # the cross street, west part
    (-46.5, -85.5, 10.0, -78.5),  # the cross street, east part
]
PAVEMENTS = [
    (-57.5, -78.5, -53.5, -50.0), (-57.5, -130.0, -53.5, -85.5),
    (-46.5, -78.5, -42.5, -50.0), (-46.5, -130.0, -42.5, -85.5),
    (-110.0, -78.5, -57.5, -74.5), (-110.0, -89.5, -57.5, -85.5),
    (-42.5, -78.5, 10.0, -74.5), (-42.5, -89.5, 10.0, -85.5),
]
# Gravel on the plateau: the parking bay by the house and the path to the front door.
GRAVEL = [(-33.0, 59.0, -26.0, 69.0), (-40.5, 69.0, -31.0, 75.0)]

# Buildings: (x0, z0, x1, z1, floors, wall material, the side the door faces).
BUILDINGS = [
    (-68.0, -74.5, -57.5, -62.0, 2, "plaster", "+x"),  # the corner shop
    (-83.0, -74.5, -70.0, -64.0, 2, "brick", "-z"),
    (-96.0, -74.5, -83.5, -64.0, 2, "brickDark", "-z"),
    (-68.0, -110.0, -57.5, -102.0, 2, "brick", "+x"),
    (-68.0, -119.0, -57.5, -110.5, 2, "brickDark", "+x"),
    (-68.0, -128.0, -57.5, -119.5, 3, "plasterBlue", "+x"),
    (-40.0, -72.0, -30.0, -56.0, 2, "brick", "-x"),
    (-26.0, -74.5, -8.0, -63.0, 2, "plaster", "-z"),
    (-40.0, -119.0, -28.0, -110.0, 2, "brickDark", "-x"),
    (-40.0, -128.0, -28.0, -119.5, 2, "brick", "-x"),
    (-96.0, -101.0, -84.0, -89.5, 2, "plasterBlue", "+z"),
    (-83.5, -101.0, -72.0, -89.5, 2, "brick", "+z"),
    (-22.0, -101.0, -6.0, -89.5, 1, "plaster", "+z"),
]
GARAGE = (-40.0, -108.0, -28.0, -92.0)
CORNER_SHOP_SIGN = (-57.4, 3.0, -66.0)

PHONE_BOOTH = (-44.0, KERB_TOP, -71.0)  # the stored booth the overworld places, its door to the street
BUS_STOP = (-55.5, -60.0)
BINS = [(-56.8, -87.2), (-56.8, -88.4), (-43.3, -76.0), (-43.3, -102.0), (-20.0, -75.5)]
# Lamps: (x, z, turn of the arm in degrees: 0 points the head towards +z).
LAMPS = [
    (-53.8, -45.0, 90), (-55.5, -56.0, 90), (-44.5, -66.0, -90), (-55.5, -90.5, 90), (-44.5, -84.0, -90),
    (-55.5, -112.0, 90), (-44.5, -122.0, -90), (-76.0, -76.5, 180), (-96.0, -87.5, 0),
    (-24.0, -76.5, 180), (-4.0, -87.5, 0), (-40.0, 66.0, -90),
]
TREES = [
    (-70.0, 60.0, 1.2), (-74.0, 78.0, 1.4), (-68.0, 92.0, 1.1), (-30.0, 90.0, 1.3), (-22.0, 80.0, 1.0),
    (-12.0, 50.0, 1.2), (12.0, 40.0, 1.5), (55.0, 30.0, 1.3), (-5.0, 25.0, 1.1), (-40.0, 18.0, 1.4),
    (-85.0, 5.0, 1.6), (-90.0, -30.0, 1.2), (-30.0, -20.0, 1.3), (-10.0, -40.0, 1.1), (20.0, -10.0, 1.4),
    (-100.0, -110.0, 1.5), (-20.0, -112.0, 1.2), (5.0, -60.0, 1.3), (-80.0, -50.0, 1.1), (-110.0, 40.0, 1.5),
]
PARKED_CARS = [
    (-51.8, -62.0, 0, "carBody"), (-48.2, -104.0, 180, "carBody2"), (-30.0, -80.4, 90, "carBody2"),
    (-88.0, -83.6, -90, "carBody"), (-51.8, -121.0, 0, "carBody2"),
]
FENCES = [(-67.0, 58.0, -67.0, 90.0), (-67.0, 90.0, -36.0, 90.0), (-22.0, -101.5, -6.0, -101.5)]
HEDGES = [(-36.0, 82.0, -34.0, 90.0), (-42.5, -91.0, -41.0, -89.5), (-42.5, -128.0, -40.5, -110.0),
          (-70.0, -62.0, -57.5, -61.0)]


def smoothstep(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3.0 - 2.0 * t)


def base_height(x, z):
    """The ground away from the road: plateau, hillside, town flat, hills at the world's edge."""
    if z >= PLATEAU_EDGE_Z:
        h = PLATEAU
    elif z <= TOWN_EDGE:
        h = 0.0
    else:
        h = PLATEAU * smoothstep((z - TOWN_EDGE) / (PLATEAU_EDGE_Z - TOWN_EDGE))
    # Hills rise beyond the town and the plateau so the world's edge never shows.
    rim = max(0.0, abs(x + 30.0) - 85.0) + max(0.0, -z - 138.0) + max(0.0, z - 105.0)
    if rim > 0.0:
        h += min(25.0, rim * 0.45) + 0.6 * math.sin(x * 0.07) * math.cos(z * 0.05)
    if z <= TOWN_EDGE - 2.0 and rim == 0.0:
        h = -0.05
    return h


def _catmull(points, step=1.0):
    out = []
    pts = [points[0]] + points + [points[-1]]
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        seg = math.hypot(p2[0] - p1[0], p2[1] - p1[1])
        n = max(2, int(seg * 4 / step))
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(
                0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                       + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    out.append(points[-1])
    # Resample by length.
    result = [out[0]]
    carried = 0.0
    for a, b in zip(out, out[1:]):
        d = math.hypot(b[0] - a[0], b[1] - a[1])
        carried += d
        if carried >= step:
            result.append(b)
            carried = 0.0
    if result[-1] != out[-1]:
        result.append(out[-1])
    return result


_samples = None


def road_samples():
    """The road's centre line every metre, as (x, y, z): level on the plateau, an even descent,
    level again into the main street."""
    global _samples
    if _samples is not None:
        return _samples
    flat = _catmull(ROAD_POINTS)
    lengths = [0.0]
    for a, b in zip(flat, flat[1:]):
        lengths.append(lengths[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    total = lengths[-1]
    ramp_end = total - RAMP_END_MARGIN
    raw = [PLATEAU * (1.0 - min(1.0, max(0.0, (s - RAMP_START) / (ramp_end - RAMP_START)))) for s in lengths]
    window = 8
    heights = []
    for i in range(len(raw)):
        lo, hi = max(0, i - window), min(len(raw), i + window + 1)
        heights.append(sum(raw[lo:hi]) / (hi - lo))
    heights[-1] = 0.0
    _samples = [(x, y, z) for (x, z), y in zip(flat, heights)]
    return _samples


def road_length():
    s = road_samples()
    return sum(math.hypot(b[0] - a[0], b[2] - a[2]) for a, b in zip(s, s[1:]))


def _side(samples, i):
    a = samples[max(0, i - 1)]
    b = samples[min(len(samples) - 1, i + 1)]
    dx, dz = b[0] - a[0], b[2] - a[2]
    n = math.hypot(dx, dz) or 1.0
    return -dz / n, dx / n  # to the left of the direction of travel, in (x, z)


def road_strip(samples, half_width, lift=0.0):
    """Quads of a flat strip along the samples: (vertices, faces), facing up."""
    verts, faces = [], []
    for i, (x, y, z) in enumerate(samples):
        sx, sz = _side(samples, i)
        verts.append((x + sx * half_width, y + lift, z + sz * half_width))
        verts.append((x - sx * half_width, y + lift, z - sz * half_width))
    for i in range(len(samples) - 1):
        a, b, c, d = 2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2
        faces.append([a, b, c, d])
    return verts, _facing_up(verts, faces)


def _facing_up(verts, faces):
    fixed = []
    for f in faces:
        p0, p1, p2 = verts[f[0]], verts[f[1]], verts[f[2]]
        ux, uz = p1[0] - p0[0], p1[2] - p0[2]
        vx, vz = p2[0] - p0[0], p2[2] - p0[2]
        # y of the normal (u x v) in the game's right-handed axes: uz*vx - ux*vz.
        fixed.append(f if uz * vx - ux * vz > 0 else list(reversed(f)))
    return fixed


def nearest_road(x, z):
    """(distance, road height) of the nearest centre-line sample."""
    best, height = 1e9, 0.0
    for sx, sy, sz in road_samples():
        d = (sx - x) ** 2 + (sz - z) ** 2
        if d < best:
            best, height = d, sy
    return math.sqrt(best), height


def ground_height(x, z):
    """The terrain's height at (x, z), with the road bedded in and the town flat."""
    h = base_height(x, z)
    d, road_h = nearest_road(x, z)
    inner, outer = ROAD_WIDTH / 2.0 + 1.0, ROAD_WIDTH / 2.0 + 11.0
    if d < outer:
        t = smoothstep((d - inner) / (outer - inner))
        h = (road_h - 0.08) * (1.0 - t) + h * t
    return h


def terrain_grid(x0=-150.0, x1=90.0, z0=-165.0, z1=140.0, step=2.5):
    nx, nz = int(round((x1 - x0) / step)) + 1, int(round((z1 - z0) / step)) + 1
    verts = []
    for j in range(nz):
        z = z0 + j * step
        for i in range(nx):
            x = x0 + i * step
            verts.append((x, ground_height(x, z), z))
    faces = []
    for j in range(nz - 1):
        for i in range(nx - 1):
            a = j * nx + i
            faces.append([a, a + 1, a + nx + 1, a + nx])
    return verts, _facing_up(verts, faces)


def kerbs():
    """Kerb strips along the pavements' road-side edges, 0.25 m wide, inside the pavement."""
    w = 0.25
    return [
        (-53.5 - w, -78.5, -53.5, -50.0), (-53.5 - w, -130.0, -53.5, -85.5),
        (-46.5, -78.5, -46.5 + w, -50.0), (-46.5, -130.0, -46.5 + w, -85.5),
        (-110.0, -78.5, -53.5, -78.5 + w), (-110.0, -85.5 - w, -53.5, -85.5),
        (-46.5, -78.5, 10.0, -78.5 + w), (-46.5, -85.5 - w, 10.0, -85.5),
    ]


def street_dashes():
    """Centre-line dashes of the town streets: (x, z, along x)."""
    dashes = [(-50.0, z, False) for z in range(-128, -52, 4) if not -87 < z < -77]
    dashes += [(x, -82.0, True) for x in range(-108, 8, 4) if not -56 < x < -44]
    return dashes


HILL_LAMP_SAMPLES = [12, 42, 68, 96, 124, 152, 180, 206]


def lamps():
    """Every lamp as (x, ground y, z, turn of its arm): the hill road's on the side away from its
    rails, their arms over the road, then the town's on the pavements."""
    samples = road_samples()
    found = []
    for i in HILL_LAMP_SAMPLES:
        x, y, z = samples[i]
        sx, sz = _side(samples, i)
        offset = ROAD_WIDTH / 2.0 + 0.9
        found.append((x - sx * offset, y, z - sz * offset, math.degrees(math.atan2(sx, sz))))
    for x, z, turn in LAMPS:
        found.append((x, ground_height(x, z) if z > TOWN_EDGE else KERB_TOP, z, turn))
    return found


def guard_rail_segments():
    """Rail segments on the outside of the hill road's bends: (x0, y0, z0, x1, y1, z1)."""
    samples = road_samples()
    segments = []
    offset = ROAD_WIDTH / 2.0 + 0.6
    ranges = [(70, 130), (175, 235)]
    for start, end in ranges:
        for i in range(start, min(end, len(samples) - 4), 3):
            a, b = samples[i], samples[i + 3]
            sa, sb = _side(samples, i), _side(samples, i + 3)
            segments.append((a[0] + sa[0] * offset, a[1], a[2] + sa[1] * offset,
                             b[0] + sb[0] * offset, b[1], b[2] + sb[1] * offset))
    return segments
