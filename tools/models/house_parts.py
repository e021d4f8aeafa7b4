"""Building parts shared by the house and the takeaway: walls with openings, windows, door
frames and simple furniture, on top of kit.py.

Every coordinate is in the overworld's axes (metres, y up). A wall run is a straight,
axis-aligned wall from one (x, z) point to another; its openings are given as absolute
coordinates along the run with heights above the run's foot, so a window written here is where
the game's fixed points say it is.
"""

import math

import bpy
from mathutils import Vector

import kit

WALL_LAYER = 5  # buildings and furniture: the default bit, which sight rays meet, and the buildings bit 4


def _along(start, end):
    """Axis of a run: 'x' when it runs along x, 'z' along z."""
    if abs(start[1] - end[1]) < 1e-6:
        return "x"
    if abs(start[0] - end[0]) < 1e-6:
        return "z"
    raise ValueError("wall runs are axis-aligned: %r -> %r" % (start, end))


def wall_run(name, start, end, foot, height, thickness, mat, parent, openings=(), collide=True, tile=2.0, open_face=None):
    """Boxes that make a wall from `start` to `end` (x, z) standing on `foot`, leaving holes.

    openings: (from, to, bottom, top): along-run coordinates (absolute x or z) and heights above
    the foot. Returns the boxes made. Colliders are box colliders on the wall layer. `open_face`
    (kit.box) leaves out the side a lining covers.
    """
    axis = _along(start, end)
    lo = min(start[0], end[0]) if axis == "x" else min(start[1], end[1])
    hi = max(start[0], end[0]) if axis == "x" else max(start[1], end[1])
    fixed = start[1] if axis == "x" else start[0]
    holes = sorted(openings)
    pieces = []
    cursor = lo
    segments = []
    for a, b, bottom, top in holes:
        if a > cursor:
            segments.append((cursor, a, 0.0, height))
        if bottom > 0.0:
            segments.append((a, b, 0.0, bottom))
        if top < height:
            segments.append((a, b, top, height))
        cursor = b
    if hi > cursor:
        segments.append((cursor, hi, 0.0, height))
    for index, (a, b, y0, y1) in enumerate(segments):
        length = b - a
        if length < 1e-4 or y1 - y0 < 1e-4:
            continue
        mid = (a + b) / 2.0
        centre_y = foot + (y0 + y1) / 2.0
        if axis == "x":
            size, at = (length, y1 - y0, thickness), (mid, centre_y, fixed)
        else:
            size, at = (thickness, y1 - y0, length), (fixed, centre_y, mid)
        piece = kit.box("%s_%d" % (name, index), size, at=at, mat=mat, parent=parent, tile=tile, open_face=open_face)
        if collide:
            kit.collider(piece, "box", layer=WALL_LAYER)
        pieces.append(piece)
    return pieces


def lining(name, x0, x1, z0, z1, foot, height, mat, parent, openings=None, inset=0.01, tile=2.0):
    """The inner finish of a room (wallpaper, tiles, plaster): four thin runs just inside the
    walls of the rectangle x0..x1, z0..z1, with the same openings as the walls.

    openings: a dict side -> list of (from, to, bottom, top), sides "south" (z0), "north" (z1),
    "west" (x0), "east" (x1).
    """
    openings = openings or {}
    t = 0.02
    sides = {
        "south": ((x0, z0 + inset), (x1, z0 + inset)),
        "north": ((x0, z1 - inset), (x1, z1 - inset)),
        "west": ((x0 + inset, z0), (x0 + inset, z1)),
        "east": ((x1 - inset, z0), (x1 - inset, z1)),
    }
    made = []
    for side, (a, b) in sides.items():
        made += wall_run(
            "%s_%s" % (name, side), a, b, foot, height, t, mat, parent, openings.get(side, ()), collide=False, tile=tile
        )
    return made


def window(name, axis, fixed, a, b, sill, top, frame_mat, glass_mat, parent, depth=0.08):
    """Frame, mullion, sill board and glass for a hole from a to b (along `axis` at `fixed`),
    sill and top as absolute heights. The glass is a collider so nobody walks through it."""
    w = b - a
    mid = (a + b) / 2.0
    h = top - sill
    ymid = (sill + top) / 2.0

    def place(along, up, size_along, size_up, thick, piece_name, mat):
        if axis == "x":
            return kit.box(piece_name, (size_along, size_up, thick), at=(along, up, fixed), mat=mat, parent=parent)
        return kit.box(piece_name, (thick, size_up, size_along), at=(fixed, up, along), mat=mat, parent=parent)

    f = 0.06
    parts = [
        place(mid, top - f / 2, w, f, depth, name + "_head", frame_mat),
        place(mid, sill + f / 2, w, f, depth, name + "_foot", frame_mat),
        place(a + f / 2, ymid, f, h, depth, name + "_left", frame_mat),
        place(b - f / 2, ymid, f, h, depth, name + "_right", frame_mat),
        place(mid, ymid, 0.04, h, depth, name + "_mullion", frame_mat),
        place(mid, sill - 0.02, w + 0.12, 0.04, 0.34, name + "_sill", frame_mat),
    ]
    glass = place(mid, ymid, w - 2 * f, h - 2 * f, 0.01, name + "_glass", glass_mat)
    kit.collider(glass, "box", layer=WALL_LAYER)
    return parts + [glass]


def door_frame(name, axis, fixed, a, b, foot, top, mat, parent, depth=0.3):
    """Trim around a doorway: two jambs and a head, a little deeper than the wall."""
    w = b - a
    t = 0.07
    h = top - foot
    if axis == "x":
        return [
            kit.box(name + "_jambA", (t, h, depth), at=(a + t / 2, foot + h / 2, fixed), mat=mat, parent=parent),
            kit.box(name + "_jambB", (t, h, depth), at=(b - t / 2, foot + h / 2, fixed), mat=mat, parent=parent),
            kit.box(name + "_head", (w, t, depth), at=((a + b) / 2, top - t / 2, fixed), mat=mat, parent=parent),
        ]
    return [
        kit.box(name + "_jambA", (depth, h, t), at=(fixed, foot + h / 2, a + t / 2), mat=mat, parent=parent),
        kit.box(name + "_jambB", (depth, h, t), at=(fixed, foot + h / 2, b - t / 2), mat=mat, parent=parent),
        kit.box(name + "_head", (depth, t, w), at=(fixed, top - t / 2, (a + b) / 2), mat=mat, parent=parent),
    ]


# --- furniture --------------------------------------------------------------------------------


def table(name, at, size, top_mat, leg_mat, parent, collide=True):
    """A table standing on `at` (x, floor y, z): top and four legs. size = (x, height, z)."""
    x, y, z = at
    sx, sy, sz = size
    top = kit.box(name, (sx, 0.05, sz), at=(x, y + sy - 0.025, z), mat=top_mat, parent=parent, bevel=0.01)
    legs = []
    for i, (dx, dz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        legs.append(
            kit.box(
                "%s_leg%d" % (name, i),
                (0.06, sy - 0.05, 0.06),
                at=(x + dx * (sx / 2 - 0.07), y + (sy - 0.05) / 2, z + dz * (sz / 2 - 0.07)),
                mat=leg_mat,
                parent=parent,
            )
        )
    if collide:
        block = kit.box(name + "_block", (sx, sy, sz), at=(x, y + sy / 2, z), parent=parent)
        kit.collider(block, "box", layer=WALL_LAYER, collider_only=True)
    return [top] + legs


def chair(name, at, turn, seat_mat, parent, collide=True):
    """A kitchen chair on `at`, its back towards +z before `turn` (degrees about y)."""
    root = kit.empty(name, at=at, parent=parent, turn=turn)
    kit.box(name + "_seat", (0.44, 0.05, 0.42), at=(0, 0.45, 0), mat=seat_mat, parent=root, bevel=0.01)
    kit.box(name + "_back", (0.44, 0.5, 0.04), at=(0, 0.72, 0.19), mat=seat_mat, parent=root, bevel=0.01)
    for i, (dx, dz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        kit.box("%s_leg%d" % (name, i), (0.04, 0.45, 0.04), at=(dx * 0.19, 0.225, dz * 0.18), mat=seat_mat, parent=root)
    if collide:
        block = kit.box(name + "_block", (0.44, 0.9, 0.42), at=(0, 0.45, 0), parent=root)
        kit.collider(block, "box", layer=WALL_LAYER, collider_only=True)
    return root


def cabinet(name, at, size, body_mat, top_mat, parent, top=True, handle_mat=None, turn=0.0, doors=2):
    """A base unit or wardrobe on `at` (its foot): a body, an optional worktop, door lines and
    handles on its -z face before `turn`. A box collider covers it."""
    sx, sy, sz = size
    root = kit.empty(name, at=at, parent=parent, turn=turn)
    body = kit.box(name + "_body", (sx, sy, sz), at=(0, sy / 2, 0), mat=body_mat, parent=root, bevel=0.01)
    kit.collider(body, "box", layer=WALL_LAYER)
    if top:
        kit.box(name + "_top", (sx + 0.04, 0.04, sz + 0.03), at=(0, sy + 0.02, -0.015), mat=top_mat, parent=root, bevel=0.005)
    if handle_mat is not None:
        for i in range(doors):
            dx = -sx / 2 + sx * (i + 0.5) / doors
            kit.box(
                "%s_gap%d" % (name, i), (0.01, sy - 0.12, 0.005), at=(dx - sx / (2 * doors), sy / 2, -sz / 2 - 0.003), mat=handle_mat, parent=root
            )
            kit.box(
                "%s_handle%d" % (name, i), (0.02, 0.12, 0.02), at=(dx + sx / (2 * doors) - 0.06, sy * 0.75, -sz / 2 - 0.015), mat=handle_mat, parent=root
            )
    return root


def picture(name, at, size, turn, frame_mat, canvas_mat, parent):
    """A framed picture hanging with its face to -z before `turn`."""
    root = kit.empty(name, at=at, parent=parent, turn=turn)
    w, h = size
    kit.box(name + "_frame", (w, h, 0.03), at=(0, 0, 0), mat=frame_mat, parent=root, bevel=0.005)
    kit.box(name + "_canvas", (w - 0.08, h - 0.08, 0.01), at=(0, 0, -0.016), mat=canvas_mat, parent=root)
    return root


def _is_static(obj):
    """Whether the loader batches the object: marked static itself or below, and not hidden."""
    while obj is not None:
        if obj.get("hidden"):
            return False
        if obj.get("static"):
            return True
        obj = obj.parent
    return False


def _ground_bounds(objects):
    """The (x, z) box in game axes around the objects' evaluated meshes."""
    xs, zs = [], []
    for obj in objects:
        for corner in obj.bound_box:
            p = obj.matrix_world @ Vector(corner)
            xs.append(p.x)
            zs.append(-p.y)
    return min(xs), max(xs), min(zs), max(zs)


def _cell(bounds, size):
    x0, x1, z0, z1 = bounds
    return math.floor((x0 + x1) / 2 / size), math.floor((z0 + z1) / 2 / size)


def _visual_copy(piece):
    """A plain copy of a collider's mesh for drawing; the collider itself is no longer drawn."""
    copy = piece.copy()
    copy.data = piece.data.copy()
    for key in list(copy.keys()):
        del copy[key]
    for collection in piece.users_collection:
        collection.objects.link(copy)
    copy.parent = piece.parent  # a sibling, so it stays under the static parent
    copy.matrix_world = piece.matrix_world.copy()
    piece["colliderOnly"] = 1
    return copy


def fold_cell_borders(cell_size=64.0):
    """The loader merges static meshes per material and per ground cell, placing each mesh by
    its centre. A building across a cell border would draw each of its looks once per side:
    the pieces on the far side are folded into one mesh with a piece on the near side, so each
    look of the building costs one draw. A folded plain piece gives up its own node, so the
    scenes must not name a static piece; a folded collider stays, invisible. Call it last,
    before the export."""
    bpy.context.view_layer.update()
    looks = {}
    for obj in bpy.data.objects:
        if obj.type == "MESH" and len(obj.data.materials) == 1 and not obj.get("colliderOnly") and _is_static(obj):
            looks.setdefault((obj.data.materials[0].name, _light_layers(obj)), []).append(obj)
    for pieces in looks.values():
        cells = [_cell(_ground_bounds([p]), cell_size) for p in pieces]
        for home in sorted(set(cells), key=cells.count, reverse=True):
            if _fold(pieces, cells, home, cell_size):
                break


def _light_layers(obj):
    """The light layers the loader puts the object on: the nearest `lightLayers` up its parents."""
    while obj is not None:
        if "lightLayers" in obj:
            return obj["lightLayers"]
        obj = obj.parent
    return 1


def _foldable(piece):
    """A piece whose mesh may be drawn elsewhere: a collider (its copy is drawn) or a leaf."""
    return bool(piece.get("collider")) or not piece.children


def _fold(pieces, cells, home, cell_size):
    """Folds the pieces outside the cell `home` into one of its pieces; False when none fits."""
    strays = [p for p, c in zip(pieces, cells) if c != home and _foldable(p)]
    if not strays:
        return len(set(cells)) == 1
    # A plain piece keeps its name and takes the others in; a collider lends a copy of its mesh.
    candidates = [p for p, c in zip(pieces, cells) if c == home and _foldable(p)]
    candidates.sort(key=lambda p: bool(p.get("collider")) or bool(p.children))
    for anchor in candidates:
        if _cell(_ground_bounds(strays + [anchor]), cell_size) != home:
            continue
        plain = not anchor.get("collider") and not anchor.children
        target = anchor if plain else _visual_copy(anchor)
        name = anchor.name if plain else anchor.name + "Look"
        visuals = [p if not p.get("collider") and not p.children else _visual_copy(p) for p in strays]
        kit.join([target] + visuals, name)
        return True
    return False
