"""The town at the foot of the hill, the hill with its winding road, and the house's plateau.

Builds assets/Models/town.glb: the ground (grass terrain), the road from the house's parking bay
down to the town's main street, the streets with pavements and kerbs, the terraced houses, the
corner shop and the closed garage, lamp posts, bins, a bus stop, fences,
hedges, trees and parked cars. Floor colliders carry the location names the footsteps and the
story read ("floorArea" + Road, Solid, Grass, Gravel). Run:

    blender -b --factory-startup --python tools/models/town.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import kit  # noqa: E402
from mathutils import Vector  # noqa: E402
import town_layout as L  # noqa: E402

kit.reset()

# Few materials: the loader merges scenery per material and cell, so each one costs a draw per cell.
M = {
    "grass": kit.material("Grass", texture="grass.png", color="#8a9a80", roughness=0.95),
    "asphalt": kit.material("Asphalt", texture="asphalt.png", color="#e6e8ee", roughness=0.3),
    "pavement": kit.material("Pavement", texture="pavement.png", color="#b8b4ac", roughness=0.6),
    "kerb": kit.material("Kerb", texture="kerb.png", roughness=0.7),
    "gravel": kit.material("Gravel", texture="gravel.png", roughness=0.9),
    "brick": kit.material("Brick", texture="brick.png", roughness=0.9),
    "brickDark": kit.material("BrickDark", texture="brick.png", color="#8a7a78", roughness=0.9),
    "plaster": kit.material("Plaster", texture="plaster.png", color="#d8d0c0", roughness=0.9),
    "plasterBlue": kit.material("PlasterBlue", texture="plaster.png", color="#9aa8b8", roughness=0.9),
    "roof": kit.material("RoofTiles", texture="roofTiles.png", roughness=0.8),
    "concrete": kit.material("Concrete", texture="concrete.png", roughness=0.9),
    "metal": kit.material("PaintedMetal", texture="paintedMetal.png", color="#7a8088", roughness=0.5, metallic=0.3),
    "metalRed": kit.material("PaintedMetalRed", texture="paintedMetal.png", color="#b02820", roughness=0.45),
    "wood": kit.material("FenceWood", texture="woodFloor.png", color="#8a7060", roughness=0.9),
    "leaves": kit.material("Leaves", texture="grass.png", color="#4a6048", roughness=0.95),
    "windowLit": kit.material("WindowLit", color="#3a2a18", emissive="#ffb868", emissive_strength=1.6, cast_shadow=False),
    "windowDark": kit.material("WindowDark", color="#0c1018", roughness=0.15, metallic=0.2),
    "lampGlow": kit.material("LampGlow", color="#403020", emissive="#ffa850", emissive_strength=4.0, cast_shadow=False),
    "paint": kit.material("RoadPaint", color="#c8c4b0", roughness=0.5),
    "glass": kit.material("Glass", color="#a0b0c0", alpha=0.3, roughness=0.1, double_sided=True, cast_shadow=False),
    "carBody": kit.material("HatchbackPaint", texture="paintedMetal.png", color="#5a6a80", roughness=0.35, metallic=0.4),
    "carBody2": kit.material("HatchbackPaint2", texture="paintedMetal.png", color="#7a3a30", roughness=0.35, metallic=0.4),
    "shopSign": kit.material("ShopSign", color="#203040", emissive="#80c0ff", emissive_strength=1.2, cast_shadow=False),
}

GROUND = 3  # layer bits of floors and roads: the default layer and the ground bit
SOLID = 4  # buildings and street furniture


CELL = 32.0  # metres: floors and scenery are cut and grouped by cells of the ground plane


def cell_of(x, z):
    return int(math.floor(x / CELL)), int(math.floor(z / CELL))


def centre_of(obj):
    """The centre of an object's bounds in the game's (x, z), for a parentless object."""
    corners = [obj.matrix_basis @ Vector(c) for c in obj.bound_box]
    bx = sum(c.x for c in corners) / 8.0
    by = sum(c.y for c in corners) / 8.0
    return bx, -by


def by_cell(objects):
    cells = {}
    for obj in objects:
        cells.setdefault(cell_of(*centre_of(obj)), []).append(obj)
    return sorted(cells.items())


def cell_prefix(key):
    """Nine characters that tell the cell ("floor0310"): the location rule drops them."""
    return "floor%02d%02d" % (key[0] + 10, key[1] + 10)


def floors(area, objects):
    """Join pieces per cell into static floor colliders named prefix + area ("floor0310Road")."""
    for key, group in by_cell(objects):
        obj = kit.join(group, cell_prefix(key) + area)
        kit.collider(obj, "trimesh", layer=GROUND)
        kit.mark_static(obj)


def scenery(name, objects, parent):
    """Join static scenery per cell, so each cell is culled and lit on its own."""
    for key, group in by_cell(objects):
        obj = kit.join(group, "%s%02d%02d" % (name, key[0] + 10, key[1] + 10))
        obj.parent = parent


def split_rect(x0, z0, x1, z1):
    """A rectangle cut along the cell lines."""
    xs = [x0] + [c * CELL for c in range(int(math.floor(x0 / CELL)) + 1, int(math.ceil(x1 / CELL)))] + [x1]
    zs = [z0] + [c * CELL for c in range(int(math.floor(z0 / CELL)) + 1, int(math.ceil(z1 / CELL)))] + [z1]
    return [(a, c, b, d) for a, b in zip(xs, xs[1:]) for c, d in zip(zs, zs[1:])]


def solid_box(name, size, at, turn=0.0, parent=None):
    """An invisible box collider for a building or a piece of street furniture."""
    obj = kit.box(name, size, at=at, turn=turn, parent=parent, base=True)
    kit.collider(obj, "box", layer=SOLID, collider_only=True)
    return obj


# --- ground ---------------------------------------------------------------------------------


def terrain():
    """The grass in chunks of two by two cells: few lamps reach it, so it can be drawn in bigger
    pieces than the streets."""
    pieces = []
    chunk = 2 * int(CELL)
    for x0 in range(-160, 96, chunk):
        for z0 in range(-160, 160, chunk):
            verts, faces = L.terrain_grid(x0, x0 + chunk, z0, z0 + chunk, chunk / 24.0)
            pieces.append(kit.polygon_mesh("Ground", verts, faces, mat=M["grass"], tile=4.0))
    floors("Grass", pieces)


def road():
    pieces = []
    samples = L.road_samples()
    for start in range(0, len(samples) - 1, 16):
        verts, faces = L.road_strip(samples[start : start + 17], L.ROAD_WIDTH / 2.0, lift=0.0)
        pieces.append(kit.polygon_mesh("HillRoad", verts, faces, mat=M["asphalt"], tile=5.0))
    for rect in L.TOWN_ROADS:
        for x0, z0, x1, z1 in split_rect(*rect):
            pieces.append(kit.box("Street", (x1 - x0, 0.1, z1 - z0), at=((x0 + x1) / 2, -0.1, (z0 + z1) / 2),
                                  mat=M["asphalt"], base=True, tile=5.0))
    floors("Road", pieces)


def markings():
    pieces = []
    samples = L.road_samples()
    for i in range(0, len(samples) - 3, 6):
        verts, faces = L.road_strip([samples[i], samples[i + 1], samples[i + 2], samples[i + 3]], 0.07, lift=0.015)
        pieces.append(kit.polygon_mesh("Dash%d" % i, verts, faces, mat=M["paint"]))
    for i, (x, z, along_x) in enumerate(L.street_dashes()):
        size = (1.6, 0.02, 0.14) if along_x else (0.14, 0.02, 1.6)
        pieces.append(kit.box("TownDash%d" % i, size, at=(x, 0.0, z), mat=M["paint"], base=True))
    return pieces


def pavements():
    pieces = []
    for rect in L.PAVEMENTS:
        for x0, z0, x1, z1 in split_rect(*rect):
            pieces.append(kit.box("Pave", (x1 - x0, L.KERB_TOP + 0.1, z1 - z0), at=((x0 + x1) / 2, -0.1, (z0 + z1) / 2),
                                  mat=M["pavement"], base=True, tile=2.0))
    for rect in L.kerbs():
        for x0, z0, x1, z1 in split_rect(*rect):
            pieces.append(kit.box("Kerb", (x1 - x0, L.KERB_TOP + 0.12, z1 - z0), at=((x0 + x1) / 2, -0.1, (z0 + z1) / 2),
                                  mat=M["kerb"], base=True, bevel=0.03, tile=1.0))
    floors("Solid", pieces)


def gravel():
    pieces = []
    for i, (x0, z0, x1, z1) in enumerate(L.GRAVEL):
        pieces.append(kit.box("Gravel%d" % i, (x1 - x0, 0.3, z1 - z0), at=((x0 + x1) / 2, L.PLATEAU - 0.26,
                                                                            (z0 + z1) / 2), mat=M["gravel"], base=True, tile=2.0))
    floors("Gravel", pieces)


# --- buildings ------------------------------------------------------------------------------


def windows(name, wall_x0, wall_x1, z_face, out, floors, mat_seed, parent, along_x=True):
    """Window panes on one facade: lit or dark by a fixed pattern."""
    pieces = []
    width = abs(wall_x1 - wall_x0)
    count = max(1, int(width // 3.2))
    for f in range(floors):
        for k in range(count):
            t = (k + 0.5) / count
            u = wall_x0 + (wall_x1 - wall_x0) * t
            lit = (mat_seed * 7 + f * 3 + k * 5) % 5 < 2
            mat = M["windowLit"] if lit else M["windowDark"]
            y = 1.1 + f * 2.8
            size = (1.1, 1.3, 0.06) if along_x else (0.06, 1.3, 1.1)
            at = (u, y, z_face + out * 0.04) if along_x else (z_face + out * 0.04, y, u)
            pieces.append(kit.box("%sWin%d_%d" % (name, f, k), size, at=at, mat=mat, base=True))
            frame = (1.3, 0.12, 0.1) if along_x else (0.1, 0.12, 1.3)
            pieces.append(kit.box("%sSill%d_%d" % (name, f, k), frame, at=(at[0], y - 0.1, at[2]),
                                  mat=M["concrete"], base=True))
    return pieces


def building(plan, index, parent, colliders):
    """A block: walls, a pitched roof, windows and a door on the street side."""
    x0, z0, x1, z1, floors, wall, facing = plan
    name = "Building%02d" % index
    height = floors * 2.8 + 0.4
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    sx, sz = x1 - x0, z1 - z0
    pieces = [kit.box(name + "Walls", (sx, height, sz), at=(cx, 0.0, cz), mat=M[wall], base=True, bevel=0.04, tile=2.5)]
    pieces.append(kit.box(name + "Plinth", (sx + 0.1, 0.5, sz + 0.1), at=(cx, 0.0, cz), mat=M["concrete"], base=True))
    ridge_along_x = sx >= sz
    pieces.append(roof(name + "Roof", x0, z0, x1, z1, height, ridge_along_x))
    if facing in ("+x", "-x"):
        face = x1 if facing == "+x" else x0
        out = 1 if facing == "+x" else -1
        pieces += windows(name, z0 + 0.5, z1 - 0.5, face, out, floors, index, parent, along_x=False)
        pieces.append(kit.box(name + "Door", (0.08, 2.1, 1.0), at=(face + out * 0.04, 0.12, cz), mat=M["wood"], base=True))
    else:
        face = z1 if facing == "+z" else z0
        out = 1 if facing == "+z" else -1
        pieces += windows(name, x0 + 0.5, x1 - 0.5, face, out, floors, index, parent, along_x=True)
        pieces.append(kit.box(name + "Door", (1.0, 2.1, 0.08), at=(cx, 0.12, face + out * 0.04), mat=M["wood"], base=True))
    obj = kit.join(pieces, name)
    obj.parent = parent
    colliders.append(solid_box(name + "Solid", (sx, height, sz), at=(cx, 0.0, cz)))
    return obj


def roof(name, x0, z0, x1, z1, base_y, ridge_along_x, pitch=0.45, eave=0.35):
    x0, z0, x1, z1 = x0 - eave, z0 - eave, x1 + eave, z1 + eave
    if ridge_along_x:
        half = (z1 - z0) / 2
        zm = (z0 + z1) / 2
        top = base_y + half * pitch * 2
        verts = [(x0, base_y, z0), (x1, base_y, z0), (x1, top, zm), (x0, top, zm), (x0, base_y, z1), (x1, base_y, z1)]
        faces = [[0, 1, 2, 3], [3, 2, 5, 4], [0, 3, 4], [1, 5, 2]]
    else:
        half = (x1 - x0) / 2
        xm = (x0 + x1) / 2
        top = base_y + half * pitch * 2
        verts = [(x0, base_y, z0), (x0, base_y, z1), (xm, top, z1), (xm, top, z0), (x1, base_y, z0), (x1, base_y, z1)]
        faces = [[0, 3, 2, 1], [3, 4, 5, 2], [0, 4, 3], [1, 2, 5]]
    obj = kit.polygon_mesh(name, verts, faces, mat=M["roof"], tile=2.0)
    _outward(obj)
    return obj


def _outward(obj):
    import bmesh

    bm = bmesh.new()
    bm.from_mesh(obj.data)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bm.to_mesh(obj.data)
    bm.free()
    kit.box_uv(obj, 2.0)


def garage(parent, colliders):
    x0, z0, x1, z1 = L.GARAGE
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    pieces = [kit.box("GarageShed", (x1 - x0, 4.2, z1 - z0), at=(cx, 0, cz), mat=M["concrete"], base=True, bevel=0.05, tile=3.0)]
    pieces.append(kit.box("GarageRoof", (x1 - x0 + 0.6, 0.25, z1 - z0 + 0.6), at=(cx, 4.2, cz), mat=M["metal"], base=True))
    for k in range(2):
        pieces.append(kit.box("GarageShutter%d" % k, (0.08, 3.0, 3.6), at=(x1 + 0.04, 0.0, z0 + 2.6 + k * 4.6),
                              mat=M["metal"], base=True, tile=1.0))
    pieces.append(kit.box("GarageSign", (0.1, 0.8, 6.0), at=(x1 + 0.06, 3.3, cz), mat=M["metalRed"], base=True))
    obj = kit.join(pieces, "ClosedGarage")
    obj.parent = parent
    colliders.append(solid_box("GarageSolid", (x1 - x0, 4.2, z1 - z0), at=(cx, 0, cz)))


def shop_sign(parent):
    x, y, z = L.CORNER_SHOP_SIGN
    obj = kit.box("CornerShopSign", (0.15, 0.7, 4.0), at=(x, y, z), mat=M["shopSign"], base=True)
    obj.parent = parent


# --- street furniture -----------------------------------------------------------------------


def lamp_post(i, x, y, z, turn, colliders):
    parts = [
        kit.cylinder("LampPole%d" % i, 0.09, 5.2, at=(x, y, z), mat=M["metal"], sides=8),
        kit.cylinder("LampFoot%d" % i, 0.16, 0.5, at=(x, y, z), mat=M["metal"], sides=8),
    ]
    dx, dz = math.sin(math.radians(turn)), math.cos(math.radians(turn))
    arm = kit.box("LampArm%d" % i, (0.08, 0.08, 1.3), at=(x + dx * 0.6, y + 5.1, z + dz * 0.6), mat=M["metal"],
                  turn=turn, base=True)
    head = kit.box("LampHead%d" % i, (0.35, 0.18, 0.6), at=(x + dx * 1.2, y + 4.98, z + dz * 1.2), mat=M["metal"],
                   turn=turn, base=True, bevel=0.03)
    glow = kit.box("LampLens%d" % i, (0.28, 0.04, 0.5), at=(x + dx * 1.2, y + 4.95, z + dz * 1.2), mat=M["lampGlow"],
                   turn=turn, base=True)
    colliders.append(solid_box("LampSolid%d" % i, (0.3, 5.2, 0.3), at=(x, y, z)))
    return parts + [arm, head, glow]


def tree(i, x, y, z, scale):
    return [
        kit.cylinder("Trunk%d" % i, 0.18 * scale, 2.2 * scale, at=(x, y, z), mat=M["wood"], sides=6),
        kit.cone("Crown%d" % i, 1.6 * scale, 0.2 * scale, 3.4 * scale, at=(x, y + 1.6 * scale, z), mat=M["leaves"], sides=7),
        kit.cone("CrownTop%d" % i, 1.1 * scale, 0.05, 2.4 * scale, at=(x, y + 3.6 * scale, z), mat=M["leaves"], sides=7),
    ]


def parked_car(i, x, z, turn, mat):
    body = kit.box("Hatchback%d" % i, (1.8, 0.7, 4.2), at=(x, 0.35, z), mat=M[mat], turn=turn, base=True, bevel=0.12)
    cabin = kit.box("HatchbackCabin%d" % i, (1.6, 0.6, 2.2), at=(x, 1.05, z), mat=M["windowDark"], turn=turn, base=True,
                    bevel=0.1)
    wheels = []
    for k, (ox, oz) in enumerate([(-0.8, -1.3), (0.8, -1.3), (-0.8, 1.3), (0.8, 1.3)]):
        c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
        wx, wz = x + ox * c + oz * s, z - ox * s + oz * c
        wheels.append(kit.box("Wheel%d_%d" % (i, k), (0.25, 0.6, 0.6), at=(wx, 0.05, wz), mat=M["windowDark"], turn=turn,
                              base=True, bevel=0.1))
    return [body, cabin] + wheels


def fences_and_hedges():
    parts = []
    for i, (x0, z0, x1, z1) in enumerate(L.FENCES):
        length = math.hypot(x1 - x0, z1 - z0)
        turn = math.degrees(math.atan2(x1 - x0, z1 - z0))
        y = L.ground_height((x0 + x1) / 2, (z0 + z1) / 2)
        parts.append(kit.box("FenceRail%d" % i, (0.06, 0.9, length), at=((x0 + x1) / 2, y + 0.25, (z0 + z1) / 2),
                             mat=M["wood"], turn=turn, base=True, tile=1.0))
        posts = int(length // 2.5) + 1
        for k in range(posts + 1):
            t = k / posts
            px, pz = x0 + (x1 - x0) * t, z0 + (z1 - z0) * t
            parts.append(kit.box("FencePost%d_%d" % (i, k), (0.12, 1.3, 0.12), at=(px, L.ground_height(px, pz) - 0.1, pz),
                                 mat=M["wood"], base=True))
    for i, (x0, z0, x1, z1) in enumerate(L.HEDGES):
        cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
        parts.append(kit.box("Hedge%d" % i, (max(0.8, x1 - x0), 1.2, max(0.8, z1 - z0)),
                             at=(cx, L.ground_height(cx, cz) - 0.05, cz), mat=M["leaves"], base=True, bevel=0.2, tile=1.5))
    return parts


def guard_rails():
    parts = []
    for i, (x0, y0, z0, x1, y1, z1) in enumerate(L.guard_rail_segments()):
        length = math.hypot(x1 - x0, z1 - z0)
        turn = math.degrees(math.atan2(x1 - x0, z1 - z0))
        parts.append(kit.box("Rail%d" % i, (0.05, 0.25, length + 0.05), at=((x0 + x1) / 2, (y0 + y1) / 2 + 0.45,
                                                                              (z0 + z1) / 2), mat=M["metal"], turn=turn,
                             base=True))
        parts.append(kit.box("RailPost%d" % i, (0.1, 0.75, 0.1), at=(x0, y0 - 0.05, z0), mat=M["metal"], base=True))
    return parts


def street_furniture(colliders):
    parts = []
    for i, (x, y, z, turn) in enumerate(L.lamps()):
        parts += lamp_post(i, x, y, z, turn, colliders)
    for i, (x, z) in enumerate(L.BINS):
        parts.append(kit.cylinder("Bin%d" % i, 0.3, 0.95, at=(x, L.KERB_TOP, z), mat=M["metal"], sides=10))
        parts.append(kit.cylinder("BinLid%d" % i, 0.33, 0.08, at=(x, L.KERB_TOP + 0.95, z), mat=M["metal"], sides=10))
        colliders.append(solid_box("BinSolid%d" % i, (0.6, 1.0, 0.6), at=(x, L.KERB_TOP, z)))
    x, z = L.BUS_STOP
    y = L.KERB_TOP
    parts += [
        kit.box("ShelterRoof", (1.6, 0.1, 3.4), at=(x, y + 2.4, z), mat=M["metal"], base=True),
        kit.box("ShelterBack", (0.05, 2.0, 3.2), at=(x - 0.75, y + 0.3, z), mat=M["glass"], base=True),
        kit.box("ShelterPostA", (0.08, 2.4, 0.08), at=(x - 0.75, y, z - 1.6), mat=M["metal"], base=True),
        kit.box("ShelterPostB", (0.08, 2.4, 0.08), at=(x - 0.75, y, z + 1.6), mat=M["metal"], base=True),
        kit.box("ShelterBench", (0.45, 0.08, 2.4), at=(x - 0.45, y + 0.45, z), mat=M["wood"], base=True),
        kit.box("BusStopSign", (0.06, 0.5, 0.5), at=(x + 0.6, y + 2.3, z + 2.2), mat=M["metalRed"], base=True),
        kit.cylinder("BusStopPole", 0.04, 2.6, at=(x + 0.6, y, z + 2.2), mat=M["metal"], sides=6),
    ]
    colliders.append(solid_box("ShelterSolid", (0.3, 2.4, 3.4), at=(x - 0.75, y, z)))
    for i, (x, z, s) in enumerate(L.TREES):
        parts += tree(i, x, L.ground_height(x, z) - 0.1, z, s)
        colliders.append(solid_box("TreeSolid%d" % i, (0.4 * s, 2.5, 0.4 * s), at=(x, L.ground_height(x, z), z)))
    for i, (x, z, turn, mat) in enumerate(L.PARKED_CARS):
        parts += parked_car(i, x, z, turn, mat)
        colliders.append(solid_box("HatchbackSolid%d" % i, (1.8, 1.6, 4.2), at=(x, 0.0, z), turn=turn))
    parts += fences_and_hedges()
    parts += guard_rails()
    return parts


def build():
    static = kit.mark_static(kit.empty("Scenery"))
    terrain()
    road()
    pavements()
    gravel()
    colliders = []
    solids = kit.empty("Solids")
    for i, plan in enumerate(L.BUILDINGS):
        building(plan, i, static, colliders)
    garage(static, colliders)
    shop_sign(static)
    scenery("StreetFurniture", street_furniture(colliders) + markings(), static)
    for obj in colliders:
        obj.parent = solids


build()
kit.export_glb("Models/town.glb")
