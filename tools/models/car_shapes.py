"""Shapes the car's model is made of: lofted panels, turned parts and straight struts.

Points are in the game's axes (metres, y up, the car's nose towards +z), as in kit.py.
"""

import math

import bmesh

import kit


def _finish(name, bm, mat, parent, smooth_angle):
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-5)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    obj = kit._mesh_object(name, bm, mat, (0, 0, 0), parent, 0.0)
    kit.box_uv(obj, 0.5)
    if smooth_angle:
        for poly in obj.data.polygons:
            poly.use_smooth = True
        obj.data.use_auto_smooth = True
        obj.data.auto_smooth_angle = math.radians(smooth_angle)
    return obj


def loft(name, rings, mat, parent=None, smooth_angle=40.0, caps=True):
    """A closed panel through cross-sections: `rings` is a list of (z, [(x, y), ...]) with the
    same number of points each, going round the same way."""
    bm = bmesh.new()
    verts = [[bm.verts.new(kit.game(x, y, z)) for (x, y) in points] for (z, points) in rings]
    n = len(verts[0])
    for a, b in zip(verts, verts[1:]):
        for j in range(n):
            k = (j + 1) % n
            quad = [a[j], a[k], b[k], b[j]]
            if len({v.co.to_tuple(5) for v in quad}) >= 3:
                bm.faces.new(quad)
    if caps:
        for ring in (verts[0], verts[-1]):
            bm.faces.new(ring)
    return _finish(name, bm, mat, parent, smooth_angle)


def rounded_section(half_width, bottom, top, round_bottom=0.1, round_top=0.14, inset=0.1):
    """A body cross-section: flat sill and roof line, sides rounded into both."""
    w = half_width
    right = [
        (w * (1 - inset), bottom),
        (w, bottom + round_bottom),
        (w, top - round_top),
        (w * 0.97, top - round_top * 0.35),
        (w * (1 - inset * 1.4), top),
    ]
    left = [(-x, y) for (x, y) in reversed(right)]
    return right + left


def revolve(name, profile, mat, parent=None, at=(0, 0, 0), sides=18, smooth_angle=50.0, axis="x"):
    """A turned part: `profile` is a list of (radius, distance along the axis), revolved about the
    game's x axis (wheels) or z axis (dials, the steering wheel) through `at`."""
    bm = bmesh.new()
    rings = []
    for i in range(sides):
        a = 2.0 * math.pi * i / sides
        ring = []
        for r, d in profile:
            c, s = r * math.cos(a), r * math.sin(a)
            p = (d, c, s) if axis == "x" else (c, s, d)
            ring.append(bm.verts.new(kit.game(at[0] + p[0], at[1] + p[1], at[2] + p[2])))
        rings.append(ring)
    for i in range(sides):
        a, b = rings[i], rings[(i + 1) % sides]
        for j in range(len(profile) - 1):
            quad = [a[j], a[j + 1], b[j + 1], b[j]]
            if len({v.co.to_tuple(5) for v in quad}) >= 3:
                bm.faces.new(quad)
    return _finish(name, bm, mat, parent, smooth_angle)


def torus(name, radius, tube, mat, parent=None, at=(0, 0, 0), sides=20, tube_sides=8):
    """A ring in the game's x-y plane about the z axis through `at` (the steering wheel's rim)."""
    bm = bmesh.new()
    rings = []
    for i in range(sides):
        a = 2.0 * math.pi * i / sides
        ring = []
        for j in range(tube_sides):
            b = 2.0 * math.pi * j / tube_sides
            r = radius + tube * math.cos(b)
            ring.append(bm.verts.new(kit.game(at[0] + r * math.cos(a), at[1] + r * math.sin(a), at[2] + tube * math.sin(b))))
        rings.append(ring)
    for i in range(sides):
        a, b = rings[i], rings[(i + 1) % sides]
        for j in range(tube_sides):
            k = (j + 1) % tube_sides
            bm.faces.new([a[j], a[k], b[k], b[j]])
    return _finish(name, bm, mat, parent, 60.0)


def strut(name, start, end, width, depth, mat, parent=None, up=(0, 1, 0)):
    """A straight bar of `width` x `depth` from `start` to `end` (pillars, the column, needles)."""
    sx, sy, sz = start
    ex, ey, ez = end
    d = (ex - sx, ey - sy, ez - sz)
    length = math.sqrt(sum(c * c for c in d))
    f = tuple(c / length for c in d)
    # Two axes across the bar: one as near `up` as the bar allows, one square to both.
    side = (f[1] * up[2] - f[2] * up[1], f[2] * up[0] - f[0] * up[2], f[0] * up[1] - f[1] * up[0])
    n = math.sqrt(sum(c * c for c in side)) or 1.0
    side = tuple(c / n for c in side)
    lift = (side[1] * f[2] - side[2] * f[1], side[2] * f[0] - side[0] * f[2], side[0] * f[1] - side[1] * f[0])
    bm = bmesh.new()
    corners = []
    for p in (start, end):
        for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            q = [p[i] + side[i] * a * width / 2 + lift[i] * b * depth / 2 for i in range(3)]
            corners.append(bm.verts.new(kit.game(*q)))
    for face in ((0, 1, 2, 3), (7, 6, 5, 4), (0, 4, 5, 1), (1, 5, 6, 2), (2, 6, 7, 3), (3, 7, 4, 0)):
        bm.faces.new([corners[i] for i in face])
    return _finish(name, bm, mat, parent, 0.0)


def tilt(obj, degrees):
    """Turn an object about the game's x axis (the same axis in Blender's frame)."""
    obj.rotation_euler = (math.radians(degrees), 0.0, obj.rotation_euler[2])
    return obj


def group(name, parent=None, at=(0, 0, 0)):
    return kit.empty(name, at=at, parent=parent)
