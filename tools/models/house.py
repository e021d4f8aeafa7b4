"""The house on the hill: a brick bungalow with an L-shaped kitchen-diner round a dark back
porch, a living room, corridor, bedroom, bathroom and a back store room, furnished, with its
radios and the story's objects as named nodes and doorways for the stored door scenes. Built in
overworld coordinates (the house is instanced at identity).

    blender -b --factory-startup --python tools/models/house.py

Writes assets/Models/house.glb. The scene file assets/Scenes/house.yaml adds the doors, the
switches and the logic nodes (texts, lights, sounds, timers, components) to the named nodes
made here.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402
import house_parts as parts  # noqa: E402
import house_furniture as furniture  # noqa: E402

FLOOR = 15.15  # top of the ground floor
HEIGHT = 2.6  # floor to ceiling
CEILING = FLOOR + HEIGHT
X0, X1, Z0, Z1 = -63.5, -43.5, 63.5, 80.0  # outer wall centre lines
OUTER = 0.25
INNER = 0.12
DOOR_TOP = 2.05

# Doorways in the corridor's walls (x ranges) and the front door (z range on the east wall).
LIVING_ARCH = (-60.6, -59.4)
KITCHEN_ARCH = (-47.7, -46.5)
BEDROOM_DOOR = (-59.45, -58.55)
BATHROOM_DOOR = (-52.2, -51.3)
STORE_DOOR = (-47.05, -46.15)
FRONT_DOOR = (72.95, 73.85)
KITCHEN_LIVING_ARCH = (66.0, 67.2)
# The back porch: a covered nook north of the dining table, outside the kitchen, seen only
# through the window of the face (the intruder stands there facing into the kitchen, -z).
NOOK_Z, NOOK_X = 68.5, -50.5

# Windows: (from, to, sill, top) along the wall, heights above the floor.
JUMPSCARE_WINDOW = (-54.3, -51.4, 0.95, 2.1)  # in the nook's wall, across the band x -53.7..-52
SOUTH_WINDOWS = [(-54.3, -51.4, 0.95, 2.1), (-48.6, -46.8, 0.95, 2.1), (-61.6, -58.2, 0.8, 2.1)]
# The store room's east window shows its flickering bulb to the drive and the parking bay.
EAST_WINDOWS = [(66.2, 68.6, 1.0, 2.1), (76.3, 77.7, 1.2, 2.0)]
WEST_WINDOWS = [(66.4, 69.4, 0.8, 2.1), (76.0, 78.2, 0.9, 2.1)]
NORTH_WINDOWS = [(-61.0, -58.6, 0.9, 2.1), (-52.2, -51.3, 1.45, 2.0), (-47.4, -46.2, 1.3, 2.0)]


def materials():
    m = {}
    m["brick"] = kit.material("HouseBrick", texture="brick.png", color="#b89c8c", roughness=0.95)
    m["plaster"] = kit.material("HousePlaster", texture="plaster.png", color="#d8d0c0")
    m["kitchenWall"] = kit.material("KitchenWall", texture="plaster.png", color="#e8d6a0")
    m["wallpaper"] = kit.material("LivingWallpaper", texture="wallpaper.png", color="#c8b898")
    m["hallpaper"] = kit.material("HallWallpaper", texture="wallpaper.png", color="#a8a088")
    m["bedpaper"] = kit.material("BedroomWallpaper", texture="wallpaper.png", color="#9aa8b8")
    m["tiles"] = kit.material("KitchenTiles", texture="kitchenTiles.png", color="#b8a890", roughness=0.5)
    m["bathTiles"] = kit.material("BathTiles", texture="kitchenTiles.png", color="#b8d0d8", roughness=0.4)
    m["wood"] = kit.material("WoodFloor", texture="woodFloor.png", roughness=0.7)
    m["carpet"] = kit.material("Carpet", texture="carpet.png")
    m["concrete"] = kit.material("Concrete", texture="concrete.png", color="#b0aca4")
    m["roof"] = kit.material("RoofTiles", texture="roofTiles.png", color="#a89088", double_sided=True)
    m["trim"] = kit.material("WhiteTrim", texture="plaster.png", color="#f0ece0", roughness=0.6)
    m["darkWood"] = kit.material("DarkWood", texture="woodFloor.png", color="#6a4a38", roughness=0.6)
    m["gutter"] = kit.material("Gutter", texture="paintedMetal.png", color="#3a3a3a", roughness=0.5)
    m["glass"] = kit.material("WindowGlass", color="#5a6878", alpha=0.28, roughness=0.1, double_sided=True)
    m["metal"] = kit.material("Steel", texture="paintedMetal.png", color="#9aa0a4", roughness=0.35, metallic=0.6)
    m["brass"] = kit.material("Brass", color="#b89850", roughness=0.3, metallic=0.8)
    m["white"] = kit.material("Enamel", texture="plaster.png", color="#f4f4ee", roughness=0.3)
    m["unit"] = kit.material("KitchenUnit", texture="woodFloor.png", color="#c8b070", roughness=0.6)
    m["worktop"] = kit.material("Worktop", texture="concrete.png", color="#504a46", roughness=0.4)
    m["fabric"] = kit.material("SofaFabric", texture="carpet.png", color="#6a7860")
    m["bedding"] = kit.material("Bedding", texture="plaster.png", color="#c8c0d8")
    m["sheet"] = kit.material("Sheet", texture="plaster.png", color="#c8c4b8")
    m["black"] = kit.material("BlackPlastic", color="#141414", roughness=0.4)
    m["screen"] = kit.material("TvScreen", color="#101814", roughness=0.1)
    m["canvasA"] = kit.material("PaintingSea", texture="wallpaper.png", color="#4a6a88")
    m["canvasB"] = kit.material("PaintingField", texture="grass.png", color="#b0a060")
    m["coat"] = kit.material("Coat", texture="carpet.png", color="#3a3448")
    m["bulb"] = kit.material("BulbGlow", color="#fff0c8", emissive="#ffe0a0", emissive_strength=3.0, cast_shadow=False)
    m["shade"] = kit.material("LampShade", texture="plaster.png", color="#e8c890", double_sided=True)
    m["blood"] = kit.material("Blood", texture="blood.png", alpha=0.95, roughness=0.2, cast_shadow=False)
    m["menu"] = kit.material("TakeawayMenu", texture="takeawayMenu.jpg", roughness=0.8)
    m["bread"] = kit.material("Bread", texture="plaster.png", color="#c89050")
    m["cereal"] = kit.material("CerealBox", texture="paintedMetal.png", color="#e8b020")
    m["dish"] = kit.material("DishFood", texture="gravel.png", color="#e09040", roughness=0.5)
    m["dishGlow"] = kit.material("DishPulse", texture="gravel.png", color="#e09040", emissive="#ff9020", emissive_strength=0.6)
    m["plate"] = kit.material("Plate", color="#f0f0e8", roughness=0.2)
    m["cookie"] = kit.material("FortuneCookie", texture="plaster.png", color="#d8a050")
    m["torch"] = kit.material("TorchBody", texture="paintedMetal.png", color="#d0c020", roughness=0.4)
    m["skin"] = kit.material("PaleSkin", texture="plaster.png", color="#b8a898")
    return m


def shell(m):
    """Walls, linings, floors, ceiling, roof and windows: never moved, so batched."""
    root = kit.mark_static(kit.empty("Shell"))
    foot = FLOOR - 0.35  # walls reach below the floor into the plinth
    tall = HEIGHT + 0.35
    up = lambda openings: [(a, b, s + 0.35, t + 0.35) for a, b, s, t in openings]  # noqa: E731
    parts.wall_run("WallSouth", (X0, Z0), (X1, Z0), foot, tall, OUTER, m["brick"], root, up(SOUTH_WINDOWS))
    parts.wall_run("WallNorth", (X0, Z1), (X1, Z1), foot, tall, OUTER, m["brick"], root, up(NORTH_WINDOWS))
    parts.wall_run("WallWest", (X0, Z0), (X0, Z1), foot, tall, OUTER, m["brick"], root, up(WEST_WINDOWS))
    east = EAST_WINDOWS + [(FRONT_DOOR[0], FRONT_DOOR[1], 0.0, DOOR_TOP)]
    parts.wall_run("WallEast", (X1, Z0), (X1, Z1), foot, tall, OUTER, m["brick"], root, up(east))
    # Partitions.
    arch = 2.1
    parts.wall_run("PartKitchenLiving", (-56, Z0), (-56, 72.5), FLOOR, HEIGHT, INNER, m["plaster"], root, [KITCHEN_LIVING_ARCH + (0.0, arch)])
    parts.wall_run(
        "PartCorridorSouth", (X0, 72.5), (X1, 72.5), FLOOR, HEIGHT, INNER, m["plaster"], root,
        [LIVING_ARCH + (0.0, arch), KITCHEN_ARCH + (0.0, arch)],
    )
    parts.wall_run(
        "PartCorridorNorth", (X0, 74.3), (X1, 74.3), FLOOR, HEIGHT, INNER, m["plaster"], root,
        [d + (0.0, DOOR_TOP) for d in (BEDROOM_DOOR, BATHROOM_DOOR, STORE_DOOR)],
    )
    parts.wall_run("WallNook", (-56, NOOK_Z), (NOOK_X, NOOK_Z), FLOOR, HEIGHT, 0.2, m["brick"], root, [JUMPSCARE_WINDOW])
    parts.wall_run("WallNookEast", (NOOK_X, NOOK_Z - 0.1), (NOOK_X, 72.5), FLOOR, HEIGHT, 0.2, m["brick"], root)
    parts.wall_run("PartBedBath", (-54, 74.3), (-54, Z1), FLOOR, HEIGHT, INNER, m["plaster"], root)
    parts.wall_run("PartBathStore", (-49.5, 74.3), (-49.5, Z1), FLOOR, HEIGHT, INNER, m["plaster"], root)
    rooms(m, root)
    windows(m, root)
    doorframes(m, root)
    roof(m, root)
    porch(m, root)
    return root


def rooms(m, root):
    o, p = OUTER / 2 + 0.005, INNER / 2 + 0.005
    k = [(a, b, s, t) for a, b, s, t in SOUTH_WINDOWS if a > -56]
    kitchen_lining(m, root, o, p, k)
    parts.lining(
        "LineLiving", X0 + o, -56 - p, Z0 + o, 72.5 - p, FLOOR, HEIGHT, m["wallpaper"], root,
        {"south": [w for w in SOUTH_WINDOWS if w[1] < -56], "west": [WEST_WINDOWS[0]],
         "east": [KITCHEN_LIVING_ARCH + (0.0, 2.1)], "north": [LIVING_ARCH + (0.0, 2.1)]},
    )
    parts.lining(
        "LineCorridor", X0 + o, X1 - o, 72.5 + p, 74.3 - p, FLOOR, HEIGHT, m["hallpaper"], root,
        {"south": [LIVING_ARCH + (0.0, 2.1), KITCHEN_ARCH + (0.0, 2.1)],
         "north": [d + (0.0, DOOR_TOP) for d in (BEDROOM_DOOR, BATHROOM_DOOR, STORE_DOOR)],
         "east": [FRONT_DOOR + (0.0, DOOR_TOP)]},
    )
    parts.lining(
        "LineBedroom", X0 + o, -54 - p, 74.3 + p, Z1 - o, FLOOR, HEIGHT, m["bedpaper"], root,
        {"west": [WEST_WINDOWS[1]], "north": [NORTH_WINDOWS[0]], "south": [BEDROOM_DOOR + (0.0, DOOR_TOP)]},
    )
    parts.lining(
        "LineBathroom", -54 + p, -49.5 - p, 74.3 + p, Z1 - o, FLOOR, HEIGHT, m["bathTiles"], root,
        {"north": [NORTH_WINDOWS[1]], "south": [BATHROOM_DOOR + (0.0, DOOR_TOP)]},
    )
    parts.lining(
        "LineStore", -49.5 + p, X1 - o, 74.3 + p, Z1 - o, FLOOR, HEIGHT, m["plaster"], root,
        {"north": [NORTH_WINDOWS[2]], "south": [STORE_DOOR + (0.0, DOOR_TOP)], "east": [EAST_WINDOWS[1]]},
    )
    floors = [
        ("FloorKitchen", -56, X1, Z0, NOOK_Z, m["tiles"], 0.6),
        ("FloorKitchenEast", NOOK_X, X1, NOOK_Z, 72.5, m["tiles"], 0.6),
        ("FloorNook", -56, NOOK_X, NOOK_Z, 72.5, m["concrete"], 2.0),
        ("FloorLiving", X0, -56, Z0, 72.5, m["wood"], 1.5),
        ("FloorCorridor", X0, X1, 72.5, 74.3, m["wood"], 1.5),
        ("FloorBedroom", X0, -54, 74.3, Z1, m["carpet"], 1.5),
        ("FloorBathroom", -54, -49.5, 74.3, Z1, m["bathTiles"], 0.6),
        ("FloorStore", -49.5, X1, 74.3, Z1, m["concrete"], 2.0),
    ]
    for name, a, b, c, d, mat, tile in floors:
        kit.box(name, (b - a, 0.02, d - c), at=((a + b) / 2, FLOOR - 0.009, (c + d) / 2), mat=mat, parent=root, tile=tile)
    kit.box("Ceiling", (X1 - X0, 0.04, Z1 - Z0), at=((X0 + X1) / 2, CEILING + 0.02, (Z0 + Z1) / 2), mat=m["plaster"], parent=root, tile=2.0)
    # Skirting along the corridor and kitchen catches the torch light at floor level.
    kit.box("SkirtCorridorN", (X1 - X0 - 0.3, 0.1, 0.02), at=((X0 + X1) / 2, FLOOR + 0.05, 74.22), mat=m["darkWood"], parent=root)
    kit.box("SkirtCorridorS", (X1 - X0 - 0.3, 0.1, 0.02), at=((X0 + X1) / 2, FLOOR + 0.05, 72.58), mat=m["darkWood"], parent=root)


def kitchen_lining(m, root, o, p, south_windows):
    """The kitchen is an L around the nook: its finish runs along each of its six walls."""
    wall, h, t = m["kitchenWall"], HEIGHT, 0.02
    n = NOOK_Z - 0.11  # the kitchen face of the nook's wall
    e = NOOK_X + 0.11
    runs = [
        ("South", (-56 + p, Z0 + o), (X1 - o, Z0 + o), south_windows),
        ("East", (X1 - o, Z0 + o), (X1 - o, 72.5 - p), EAST_WINDOWS[:1]),
        ("West", (-56 + p, Z0 + o), (-56 + p, n), [KITCHEN_LIVING_ARCH + (0.0, 2.1)]),
        ("Nook", (-56 + p, n), (e, n), [JUMPSCARE_WINDOW]),
        ("NookEast", (e, n), (e, 72.5 - p), []),
        ("North", (e, 72.5 - p), (X1 - o, 72.5 - p), [KITCHEN_ARCH + (0.0, 2.1)]),
    ]
    for name, a, b, holes in runs:
        parts.wall_run("LineKitchen" + name, a, b, FLOOR, h, t, wall, root, holes, collide=False)


def windows(m, root):
    zs, zn = Z0, Z1
    for i, (a, b, s, t) in enumerate(SOUTH_WINDOWS):
        parts.window("WinSouth%d" % i, "x", zs, a, b, FLOOR + s, FLOOR + t, m["trim"], m["glass"], root)
    for i, (a, b, s, t) in enumerate(NORTH_WINDOWS):
        parts.window("WinNorth%d" % i, "x", zn, a, b, FLOOR + s, FLOOR + t, m["trim"], m["glass"], root)
    for i, (a, b, s, t) in enumerate(WEST_WINDOWS):
        parts.window("WinWest%d" % i, "z", X0, a, b, FLOOR + s, FLOOR + t, m["trim"], m["glass"], root)
    a, b, s, t = JUMPSCARE_WINDOW
    parts.window("WinNook", "x", NOOK_Z, a, b, FLOOR + s, FLOOR + t, m["trim"], m["glass"], root)
    for i, (a, b, s, t) in enumerate(EAST_WINDOWS):
        parts.window("WinEast%d" % i, "z", X1, a, b, FLOOR + s, FLOOR + t, m["trim"], m["glass"], root)


def doorframes(m, root):
    top = FLOOR + DOOR_TOP
    for name, (a, b) in (("FrameBedroom", BEDROOM_DOOR), ("FrameBathroom", BATHROOM_DOOR), ("FrameStore", STORE_DOOR)):
        parts.door_frame(name, "x", 74.3, a, b, FLOOR, top, m["trim"], root, depth=0.18)
    for name, (a, b) in (("ArchLiving", LIVING_ARCH), ("ArchKitchen", KITCHEN_ARCH)):
        parts.door_frame(name, "x", 72.5, a, b, FLOOR, FLOOR + 2.1, m["trim"], root, depth=0.18)
    parts.door_frame("ArchDiner", "z", -56, KITCHEN_LIVING_ARCH[0], KITCHEN_LIVING_ARCH[1], FLOOR, FLOOR + 2.1, m["trim"], root, depth=0.18)
    parts.door_frame("FrameFront", "z", X1, FRONT_DOOR[0], FRONT_DOOR[1], FLOOR, top, m["trim"], root, depth=0.32)


def roof(m, root):
    eave_y = CEILING + 0.15
    ridge_y = eave_y + 2.3
    xa, xb = X0 - 0.45, X1 + 0.45
    za, zb, zm = Z0 - 0.55, Z1 + 0.55, (Z0 + Z1) / 2
    t = 0.12
    for name, z_edge in (("RoofSouth", za), ("RoofNorth", zb)):
        verts = [(xa, eave_y, z_edge), (xb, eave_y, z_edge), (xb, ridge_y, zm), (xa, ridge_y, zm)]
        lower = [(x, y - t, z) for x, y, z in verts]
        faces = [[0, 1, 2, 3], [7, 6, 5, 4], [0, 4, 5, 1], [1, 5, 6, 2], [3, 7, 4, 0]]
        if z_edge > zm:
            faces = [list(reversed(f)) for f in faces]
        kit.polygon_mesh(name, verts + lower, faces, mat=m["roof"], parent=root, tile=1.5)
    # Gable ends in brick, from the wall top to the ridge.
    for name, x in (("GableWest", X0), ("GableEast", X1)):
        inset = 0.0
        verts = [(x, CEILING + 0.1, Z0 - inset), (x, CEILING + 0.1, Z1 + inset), (x, ridge_y - 0.1, zm)]
        face = [0, 1, 2] if x < -50 else [2, 1, 0]
        tri = kit.polygon_mesh(name, verts, [face], mat=m["brick"], parent=root, tile=2.0)
        mod = tri.modifiers.new("Thick", "SOLIDIFY")
        mod.thickness = OUTER
        mod.offset = 0.0
    kit.box("Ridge", (xb - xa, 0.14, 0.3), at=((xa + xb) / 2, ridge_y + 0.02, zm), mat=m["roof"], parent=root)
    kit.box("Chimney", (0.7, 1.6, 0.7), at=(-58.5, ridge_y - 0.2, 75.5), mat=m["brick"], parent=root, base=True, bevel=0.02)
    kit.box("FasciaSouth", (xb - xa, 0.2, 0.04), at=((xa + xb) / 2, eave_y - 0.1, za), mat=m["trim"], parent=root)
    kit.box("FasciaNorth", (xb - xa, 0.2, 0.04), at=((xa + xb) / 2, eave_y - 0.1, zb), mat=m["trim"], parent=root)
    for name, z in (("GutterSouth", za - 0.06), ("GutterNorth", zb + 0.06)):
        kit.box(name, (xb - xa, 0.1, 0.12), at=((xa + xb) / 2, eave_y - 0.18, z), mat=m["gutter"], parent=root)
    for i, (x, z) in enumerate(((X0 - 0.3, Z0 - 0.3), (X1 + 0.3, Z0 - 0.3), (X0 - 0.3, Z1 + 0.3), (X1 + 0.3, Z1 + 0.3))):
        kit.box("Downpipe%d" % i, (0.08, eave_y - FLOOR + 0.1, 0.08), at=(x, FLOOR - 0.15, z), mat=m["gutter"], parent=root, base=True)
    kit.box("Plinth", (X1 - X0 + 0.34, 0.3, Z1 - Z0 + 0.34), at=((X0 + X1) / 2, FLOOR - 0.3, (Z0 + Z1) / 2), mat=m["concrete"], parent=root, base=True, tile=2.0)


def porch(m, root):
    kit.box("PorchRoof", (3.3, 0.1, 3.6), at=(-41.9, CEILING + 0.1, 73.4), mat=m["roof"], parent=root, bevel=0.02)
    for i, z in enumerate((71.95, 74.85)):
        kit.box("PorchPost%d" % i, (0.12, HEIGHT + 0.1, 0.12), at=(-40.55, FLOOR, z), mat=m["trim"], parent=root, base=True, bevel=0.01)
    kit.box("DoorMat", (0.6, 0.015, 0.9), at=(-43.05, FLOOR + 0.008, 73.4), mat=m["coat"], parent=root)
    kit.box("PorchLampBox", (0.14, 0.22, 0.14), at=(-43.3, FLOOR + 2.25, 74.25), mat=m["bulb"], parent=root)


def floors(m):
    """The floor colliders (location rule: "floorArea" + the area)."""
    root = kit.empty("Floor")
    house = kit.box("floorAreaHouse", (X1 - X0, 0.3, Z1 - Z0), at=((X0 + X1) / 2, FLOOR - 0.15, (Z0 + Z1) / 2), parent=root)
    kit.collider(house, "box", layer=3, collider_only=True)
    slab = kit.box("floorAreaSolid", (3.0, 0.3, 3.2), at=(-42.0, FLOOR - 0.15, 73.4), mat=m["concrete"], parent=root, bevel=0.02, tile=1.5)
    kit.collider(slab, "box", layer=3)
    kit.mark_static(slab)
    step = kit.box("PorchStep", (0.3, 0.08, 2.0), at=(-40.35, 15.04, 73.4), mat=m["concrete"], parent=root, bevel=0.01)
    kit.mark_static(step)
    return root


def main():
    kit.reset()
    m = materials()
    shell(m)
    floors(m)
    furniture.build(m)
    parts.fold_cell_borders()
    kit.export_glb("Models/house.glb")


if __name__ == "__main__":
    main()
