"""The takeaway on the corner of the town's crossing: a red-fronted shop with a glowing sign on
the roof that reads from the hill, lanterns, a double door, the counter with the dish, seats for
the old man, the server's place behind the counter and a small kitchen at the back. Built in
overworld coordinates (instanced at identity).

    blender -b --factory-startup --python tools/models/takeaway.py

Writes assets/Models/takeaway.glb; assets/Scenes/takeaway.yaml adds lights, sounds, texts and
animations to the named nodes made here.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402
import house_parts as parts  # noqa: E402

FLOOR = 0.12
HEIGHT = 3.3
TOP = FLOOR + HEIGHT
X0, X1, Z0, Z1 = -70.0, -57.5, -100.0, -89.5  # outer wall centre lines; the front is X1
OUTER = 0.25
# The shop's inside is on light layer 2: the street's lamps, the sign and the lanterns outside
# (lightMask 1 in the scenes) leave it to the shop's own lights, as its walls would.
INSIDE = 2
WALL_LAYER = 5
ITEM_LAYER = 5
DOOR = (-95.3, -93.7)  # the doorway of the double door (Scenes/doors/double_door) on the front
BACK_WALL = -64.0  # between the shop and its kitchen
FRONT_WINDOWS = [(-99.4, -96.2, 0.5, 2.6), (-92.8, -90.0, 0.5, 2.6)]
NORTH_WINDOWS = [(-63.0, -58.4, 0.9, 2.6), (-68.8, -66.6, 1.3, 2.4)]


def materials():
    m = {}
    m["facade"] = kit.material("ShopFacade", texture="plaster.png", color="#9a2a22", roughness=0.8)
    m["brick"] = kit.material("ShopBrick", texture="brick.png", color="#a08070")
    m["cream"] = kit.material("ShopWall", texture="plaster.png", color="#e8d8b0")
    m["panel"] = kit.material("ShopPanel", texture="woodFloor.png", color="#7a2a1e", roughness=0.6)
    m["tiles"] = kit.material("ShopTiles", texture="kitchenTiles.png", color="#d8b8a0", roughness=0.5)
    m["kitchenTiles"] = kit.material("ShopKitchenTiles", texture="kitchenTiles.png", color="#e8e8e0", roughness=0.4)
    m["concrete"] = kit.material("ShopConcrete", texture="concrete.png", color="#8a8680")
    m["trim"] = kit.material("ShopTrim", texture="paintedMetal.png", color="#d8b040", roughness=0.4, metallic=0.3)
    m["glass"] = kit.material("ShopGlass", color="#6a5848", alpha=0.3, roughness=0.1, double_sided=True)
    m["wood"] = kit.material("ShopWood", texture="woodFloor.png", color="#6a4028", roughness=0.6)
    m["counter"] = kit.material("CounterFront", texture="woodFloor.png", color="#8a2418", roughness=0.5)
    m["worktop"] = kit.material("CounterTop", texture="concrete.png", color="#3a3836", roughness=0.3)
    m["steel"] = kit.material("ShopSteel", texture="paintedMetal.png", color="#a0a4a8", roughness=0.3, metallic=0.7)
    m["signBoard"] = kit.material("SignBoard", color="#b01810", emissive="#ff3018", emissive_strength=6.0, cast_shadow=False)
    m["signGlyph"] = kit.material("SignGlyph", color="#ffe080", emissive="#ffd060", emissive_strength=14.0, cast_shadow=False)
    m["lantern"] = kit.material("LanternPaper", color="#d02010", emissive="#ff4020", emissive_strength=2.2, cast_shadow=False)
    m["menuBoard"] = kit.material("MenuBoard", texture="takeawayMenu.jpg", emissive="#a08860", emissive_strength=0.5, cast_shadow=False)
    m["black"] = kit.material("ShopBlack", color="#141210", roughness=0.4)
    m["roof"] = kit.material("ShopRoof", texture="concrete.png", color="#4a4846")
    m["cloth"] = kit.material("TableCloth", texture="plaster.png", color="#c83028")
    m["chair"] = kit.material("ShopChair", texture="woodFloor.png", color="#3a2418", roughness=0.6)
    m["beer"] = kit.material("BeerBottle", color="#3a6a20", alpha=0.85, roughness=0.1)
    m["beerLabel"] = kit.material("BeerLabel", texture="paintedMetal.png", color="#e8c030")
    m["paper"] = kit.material("NotePaper", texture="plaster.png", color="#f4f0e0")
    m["purse"] = kit.material("PurseLeather", texture="carpet.png", color="#5a2a40", roughness=0.5)
    m["dish"] = kit.material("ShopDish", texture="gravel.png", color="#e09040", roughness=0.5)
    m["box"] = kit.material("TakeawayBox", texture="plaster.png", color="#f0ece0")
    m["gold"] = kit.material("LuckyCat", color="#e8c040", roughness=0.3, metallic=0.6)
    m["fridgeGlow"] = kit.material("DrinksFridge", color="#c0e0ff", emissive="#a0c8ff", emissive_strength=0.9, cast_shadow=False)
    m["binGreen"] = kit.material("BinGreen", texture="paintedMetal.png", color="#506850", roughness=0.6)
    m["bulb"] = kit.material("ShopBulb", color="#fff0c8", emissive="#ffe0a0", emissive_strength=3.0, cast_shadow=False)
    return m


def shell(m):
    root = kit.mark_static(kit.empty("ShopShell"))
    inside = kit.light_layers(kit.empty("ShopInside", parent=root), INSIDE)
    foot = FLOOR - 0.3
    tall = HEIGHT + 0.3
    up = lambda ops: [(a, b, s + 0.3, t + 0.3) for a, b, s, t in ops]  # noqa: E731
    front = FRONT_WINDOWS + [(DOOR[0], DOOR[1], 0.0, 2.3)]
    # The linings below cover the outer walls' inner sides from the floor to the ceiling, so those
    # sides are left open.
    parts.wall_run("ShopFront", (X1, Z0), (X1, Z1), foot, tall, OUTER, m["facade"], root, up(front), open_face="-x")
    parts.wall_run("ShopNorth", (X0, Z1), (X1, Z1), foot, tall, OUTER, m["facade"], root, up(NORTH_WINDOWS), open_face="-z")
    parts.wall_run("ShopSouth", (X0, Z0), (X1, Z0), foot, tall, OUTER, m["brick"], root, open_face="+z")
    parts.wall_run("ShopBack", (X0, Z0), (X0, Z1), foot, tall, OUTER, m["brick"], root, open_face="+x")
    parts.wall_run("ShopKitchenWall", (BACK_WALL, Z0), (BACK_WALL, Z1), FLOOR, HEIGHT, 0.14, m["cream"], inside, [(-92.6, -91.6, 0.0, 2.1)])
    o = OUTER / 2 + 0.005
    parts.lining(
        "ShopLining", BACK_WALL + 0.075, X1 - o, Z0 + o, Z1 - o, FLOOR, HEIGHT, m["cream"], inside,
        {"east": front, "north": [NORTH_WINDOWS[0]], "west": [(-92.6, -91.6, 0.0, 2.1)]},
    )
    parts.lining(
        "ShopDado", BACK_WALL + 0.09, X1 - o - 0.015, Z0 + o + 0.015, Z1 - o - 0.015, FLOOR, 1.0, m["panel"], inside,
        {"east": [(a, b, min(s, 1.0), 1.0) for a, b, s, t in front], "west": [(-92.6, -91.6, 0.0, 1.0)]},
    )
    parts.lining(
        "KitchenLining", X0 + o, BACK_WALL - 0.075, Z0 + o, Z1 - o, FLOOR, HEIGHT, m["kitchenTiles"], inside,
        {"north": [NORTH_WINDOWS[1]], "east": [(-92.6, -91.6, 0.0, 2.1)]},
    )
    for i, (a, b, s, t) in enumerate(FRONT_WINDOWS):
        parts.window("ShopWinFront%d" % i, "z", X1, a, b, FLOOR + s, FLOOR + t, m["trim"], m["glass"], root)
    for i, (a, b, s, t) in enumerate(NORTH_WINDOWS):
        parts.window("ShopWinNorth%d" % i, "x", Z1, a, b, FLOOR + s, FLOOR + t, m["trim"], m["glass"], root)
    parts.door_frame("ShopDoorFrame", "z", X1, DOOR[0], DOOR[1], FLOOR, FLOOR + 2.3, m["trim"], root, depth=0.34)
    kit.box("ShopFloor", (X1 - BACK_WALL, 0.02, Z1 - Z0), at=((X1 + BACK_WALL) / 2, FLOOR - 0.009, (Z0 + Z1) / 2), mat=m["tiles"], parent=inside, tile=0.8)
    kit.box("KitchenFloor", (BACK_WALL - X0, 0.02, Z1 - Z0), at=((X0 + BACK_WALL) / 2, FLOOR - 0.009, (Z0 + Z1) / 2), mat=m["concrete"], parent=inside, tile=1.5)
    kit.box("ShopCeiling", (X1 - X0, 0.04, Z1 - Z0), at=((X0 + X1) / 2, TOP + 0.02, (Z0 + Z1) / 2), mat=m["cream"], parent=inside, tile=2.0)
    kit.box("ShopRoof", (X1 - X0 + 0.3, 0.2, Z1 - Z0 + 0.3), at=((X0 + X1) / 2, TOP + 0.3, (Z0 + Z1) / 2), mat=m["roof"], parent=root, tile=2.0)
    for name, size, at in (
        ("ParapetFront", (0.25, 0.6, Z1 - Z0 + 0.3), (X1, TOP + 0.5, (Z0 + Z1) / 2)),
        ("ParapetNorth", (X1 - X0 + 0.3, 0.6, 0.25), ((X0 + X1) / 2, TOP + 0.5, Z1)),
        ("ParapetSouth", (X1 - X0 + 0.3, 0.6, 0.25), ((X0 + X1) / 2, TOP + 0.5, Z0)),
        ("ParapetBack", (0.25, 0.6, Z1 - Z0 + 0.3), (X0, TOP + 0.5, (Z0 + Z1) / 2)),
    ):
        kit.box(name, size, at=at, mat=m["facade"], parent=root, bevel=0.02)
    # Awning over the front and the fascia board with the trim line.
    kit.box("Awning", (1.2, 0.08, Z1 - Z0 - 0.4), at=(X1 + 0.6, FLOOR + 2.75, (Z0 + Z1) / 2), mat=m["facade"], parent=root, bevel=0.02)
    kit.box("AwningTrim", (0.04, 0.14, Z1 - Z0 - 0.4), at=(X1 + 1.2, FLOOR + 2.72, (Z0 + Z1) / 2), mat=m["trim"], parent=root)
    kit.box("Step", (0.6, 0.1, 2.4), at=(X1 + 0.3, 0.12, -94.5), mat=m["concrete"], parent=root, base=True, bevel=0.01)
    return root


def sign(m):
    """The signs that read from the hill: two glowing roof boards over the north-east corner,
    facing the hill (+z) and the main street (+x), and a board on a tall pole at the corner that
    rises over the brow of the hill as seen from the house."""
    root = kit.mark_static(kit.empty("RoofSign"))
    k = 1.6  # the roof boards' scale: 8 m by 2.4 m
    y = TOP + 0.6 + 1.2 * k
    for name, at, turn in (("SignNorth", (-61.3, y, Z1 + 0.1), 0), ("SignEast", (X1 + 0.1, y, -93.6), 90)):
        board = sign_board(m, name, at, turn, k, root)
        for i, side in enumerate((-1, 1)):
            kit.box("%sPost%d" % (name, i), (0.14, 1.2 * k, 0.14), at=(side * 2.2 * k, -1.1 * k, -0.15), mat=m["steel"], parent=board)
    kit.box("PylonPole", (0.35, 10.2, 0.35), at=(-56.4, 0.12, -88.8), mat=m["steel"], parent=root, base=True, bevel=0.02)
    # Back to back, so the pole's board reads from the hill and from the town.
    for name, turn in (("PylonNorth", 20), ("PylonSouth", 200)):
        nx, nz = math.sin(math.radians(turn)) * 0.2, math.cos(math.radians(turn)) * 0.2
        sign_board(m, name, (-56.4 + nx, 9.6, -88.8 + nz), turn, 1.0, root, depth=0.2)


def sign_board(m, name, at, turn, k, parent, depth=0.16):
    """A glowing red board with the character for 'middle' (as in China) and a steaming bowl,
    `k` times 5 m by 1.5 m, its face towards +z before `turn`."""
    board = kit.empty(name, at=at, parent=parent, turn=turn)
    kit.box(name + "Board", (5.0 * k, 1.5 * k, depth), mat=m["signBoard"], parent=board, bevel=0.03)
    kit.box(name + "Frame", (5.2 * k, 1.7 * k, depth - 0.04), at=(0, 0, -0.04), mat=m["trim"], parent=board)
    front = depth / 2 + 0.02
    cx = -1.2 * k
    for part, size, pos in (
        ("Top", (0.9, 0.11), (cx, 0.22)),
        ("Bottom", (0.9, 0.11), (cx, -0.22)),
        ("Left", (0.11, 0.55), (cx - 0.45 * k, 0.0)),
        ("Right", (0.11, 0.55), (cx + 0.45 * k, 0.0)),
        ("Stem", (0.11, 1.2), (cx, 0.0)),
    ):
        kit.box("%sGlyph%s" % (name, part), (size[0] * k, size[1] * k, 0.03), at=(pos[0], pos[1] * k, front), mat=m["signGlyph"], parent=board)
    bx = 1.1 * k
    for part, size, pos in (("BowlRim", (1.0, 0.11), -0.05), ("BowlBody", (0.7, 0.16), -0.2), ("BowlFoot", (0.36, 0.08), -0.34)):
        kit.box(name + part, (size[0] * k, size[1] * k, 0.03), at=(bx, pos * k, front), mat=m["signGlyph"], parent=board)
    for i, dx in enumerate((-0.2, 0.05, 0.3)):
        kit.box("%sSteam%d" % (name, i), (0.06 * k, 0.34 * k, 0.03), at=(bx + dx * k, 0.3 * k, front), mat=m["signGlyph"], parent=board)
    return board


def furniture(m):
    root = kit.empty("Shop")
    fixed = kit.light_layers(kit.mark_static(kit.empty("ShopFurniture", parent=root)), INSIDE)
    # The counter across the shop, the server behind it.
    counter = kit.box("Counter", (0.7, 1.05, 5.2), at=(-62.2, FLOOR, -97.2), mat=m["counter"], parent=fixed, base=True, bevel=0.02)
    kit.collider(counter, "box", layer=WALL_LAYER)
    kit.box("CounterTop", (0.85, 0.05, 5.3), at=(-62.2, FLOOR + 1.075, -97.2), mat=m["worktop"], parent=fixed, bevel=0.01)
    kit.box("CounterTrim", (0.02, 0.08, 5.2), at=(-61.84, FLOOR + 0.9, -97.2), mat=m["trim"], parent=fixed)
    kit.box("Till", (0.35, 0.25, 0.35), at=(-62.3, FLOOR + 1.1, -99.0), mat=m["black"], parent=fixed, base=True, bevel=0.02)
    cat = kit.empty("LuckyCat", at=(-62.1, FLOOR + 1.1, -98.3), parent=fixed, turn=90)
    kit.box("LuckyCatBody", (0.14, 0.16, 0.12), at=(0, 0.08, 0), mat=m["gold"], parent=cat, bevel=0.03)
    kit.box("LuckyCatHead", (0.14, 0.11, 0.11), at=(0, 0.21, 0), mat=m["gold"], parent=cat, bevel=0.03)
    kit.box("LuckyCatPaw", (0.04, 0.1, 0.04), at=(0.06, 0.24, -0.05), mat=m["gold"], parent=cat)
    # Menu boards over the kitchen hatch, lit from within.
    for i, z in enumerate((-98.6, -96.6)):
        kit.box("MenuBoard%d" % i, (0.04, 1.0, 1.5), at=(BACK_WALL + 0.1, FLOOR + 2.35, z), mat=m["menuBoard"], parent=fixed)
    fridge = kit.box("DrinksFridge", (0.6, 1.9, 0.9), at=(-63.6, FLOOR, -90.4), mat=m["steel"], parent=fixed, base=True, bevel=0.02)
    kit.collider(fridge, "box", layer=WALL_LAYER)
    kit.box("DrinksFridgeGlass", (0.02, 1.6, 0.75), at=(-63.29, FLOOR + 1.0, -90.4), mat=m["fridgeGlow"], parent=fixed)
    # Tables for those who eat in; the old man sits at the one by the north window.
    for i, (x, z) in enumerate(((-59.6, -91.2), (-59.6, -98.6), (-59.0, -95.8))):
        parts.table("ShopTable%d" % i, (x, FLOOR, z), (0.9, 0.75, 0.9), m["cloth"], m["chair"], fixed)
        parts.chair("ShopChair%dA" % i, (x - 0.7, FLOOR, z), 90, m["chair"], fixed)
        parts.chair("ShopChair%dB" % i, (x + 0.7, FLOOR, z), -90, m["chair"], fixed)
    # Inside lanterns and the hatch curtain to the kitchen.
    for i, z in enumerate((-98.0, -94.5, -91.0)):
        kit.smooth(kit.cylinder("ShopLantern%d" % i, 0.22, 0.4, at=(-60.0, TOP - 0.75, z), mat=m["lantern"], parent=fixed, sides=10))
        kit.cylinder("ShopLanternCord%d" % i, 0.01, 0.35, at=(-60.0, TOP - 0.35, z), mat=m["black"], parent=fixed, sides=4)
    for i in range(7):
        kit.box("BeadString%d" % i, (0.02, 1.8, 0.02), at=(BACK_WALL, FLOOR + 1.2, -92.55 + i * 0.15), mat=m["lantern"], parent=fixed)
    # The kitchen behind: a range of woks, a prep table and shelves of boxes.
    kit.box("KitchenRange", (0.9, 0.9, 3.0), at=(-69.3, FLOOR, -96.0), mat=m["steel"], parent=fixed, base=True, bevel=0.02)
    kit.box("KitchenHood", (1.0, 0.5, 3.0), at=(-69.3, FLOOR + 2.3, -96.0), mat=m["steel"], parent=fixed, bevel=0.02)
    for i, z in enumerate((-97.0, -95.0)):
        kit.smooth(kit.cone("Wok%d" % i, 0.12, 0.3, 0.14, at=(-69.3, FLOOR + 0.9, z), mat=m["black"], parent=fixed, sides=10))
    prep = kit.box("PrepTable", (1.0, 0.9, 2.2), at=(-66.5, FLOOR, -96.5), mat=m["steel"], parent=fixed, base=True, bevel=0.01)
    kit.collider(prep, "box", layer=WALL_LAYER)
    for i in range(5):
        kit.box("TakeawayBoxes%d" % i, (0.3, 0.25, 0.3), at=(-66.3 - (i % 2) * 0.4, FLOOR + 0.9, -97.2 + i * 0.35), mat=m["box"], parent=fixed, base=True, bevel=0.01)
    kit.box("Bin", (0.5, 0.7, 0.5), at=(-65.0, FLOOR, -99.3), mat=m["steel"], parent=fixed, base=True, bevel=0.02)
    outside(m, kit.mark_static(kit.empty("ShopStreetFurniture", parent=root)))
    story_objects(m, root)


def outside(m, fixed):
    """Street dressing: bins by the side wall, a bench under the north windows, a menu board on
    the pavement and a poster in the front window."""
    for i, x in enumerate((-67.5, -66.7)):
        kit.box("WheelieBin%d" % i, (0.6, 1.05, 0.7), at=(x, 0.12, Z0 - 0.55), mat=m["binGreen"], parent=fixed, base=True, bevel=0.03)
        kit.box("WheelieBinLid%d" % i, (0.64, 0.05, 0.76), at=(x, 1.18, Z0 - 0.55), mat=m["binGreen"], parent=fixed, bevel=0.02)
    bench = kit.empty("Bench", at=(-61.0, 0.12, Z1 + 0.55), parent=fixed)
    kit.box("BenchSeat", (1.8, 0.06, 0.4), at=(0, 0.45, 0), mat=m["wood"], parent=bench, bevel=0.01)
    kit.box("BenchBack", (1.8, 0.3, 0.05), at=(0, 0.75, -0.18), mat=m["wood"], parent=bench, bevel=0.01)
    for i, dx in enumerate((-0.8, 0.8)):
        kit.box("BenchLeg%d" % i, (0.06, 0.45, 0.38), at=(dx, 0.225, 0), mat=m["steel"], parent=bench)
    board = kit.empty("MenuStand", at=(X1 + 1.8, 0.12, -97.2), parent=fixed, turn=90)
    for i, tilt in enumerate((12, -12)):
        face = kit.box("MenuStandFace%d" % i, (0.6, 0.9, 0.03), at=(0, 0.45, 0.1 if i else -0.1), mat=m["menuBoard"], parent=board)
        face.rotation_euler = (math.radians(tilt), 0, 0)
    kit.box("WindowPoster", (0.01, 0.7, 0.5), at=(X1 - 0.06, FLOOR + 1.5, -97.8), mat=m["menuBoard"], parent=fixed)


def story_objects(m, root):
    # The dish on the counter: usable once paid for; its food is shown then.
    dish = kit.box("quabGet|Text", (0.36, 0.22, 0.3), at=(-62.15, FLOOR + 1.1, -96.8), parent=root, base=True)
    kit.collider(dish, "box", layer=ITEM_LAYER, collider_only=True)
    kit.light_layers(dish, INSIDE)
    shop = kit.box("shop_plimZarnQuab", (0.26, 0.14, 0.2), at=(0, 0, 0), mat=m["box"], parent=dish, base=True, bevel=0.02)
    kit.cylinder("shop_plimFood", 0.09, 0.05, at=(0, 0.14, 0), mat=m["dish"], parent=shop, sides=10)
    # The free beer and its note, put out on the counter when the phone offers it.
    beer = kit.box("tigerBeer|Text", (0.14, 0.32, 0.14), at=(-62.15, FLOOR + 1.1, -95.3), parent=root, base=True)
    kit.collider(beer, "box", layer=ITEM_LAYER, collider_only=True)
    kit.light_layers(beer, INSIDE)
    bottle = kit.cylinder("BeerMesh", 0.04, 0.22, at=(0, 0, 0), mat=m["beer"], parent=beer, sides=10)
    kit.cylinder("BeerMeshNeck", 0.015, 0.08, at=(0, 0.22, 0), mat=m["beer"], parent=bottle, sides=8)
    kit.cylinder("BeerMeshLabel", 0.042, 0.07, at=(0, 0.06, 0), mat=m["beerLabel"], parent=bottle, sides=10)
    note = kit.box("beerNote|Text", (0.2, 0.02, 0.15), at=(-62.1, FLOOR + 1.1, -95.0), parent=root, base=True)
    kit.collider(note, "box", layer=ITEM_LAYER, collider_only=True)
    kit.light_layers(note, INSIDE)
    kit.box("beerNotePaper", (0.16, 0.005, 0.12), at=(0, 0, 0), mat=m["paper"], parent=note, base=True)
    # The purse, dropped under the table by the window.
    purse = kit.box("coinPurse|Text", (0.16, 0.06, 0.1), at=(-59.3, FLOOR, -98.9), mat=m["purse"], parent=root, base=True, bevel=0.02)
    kit.collider(purse, "box", layer=ITEM_LAYER)
    kit.light_layers(purse, INSIDE)
    kit.box("coinPurseClasp", (0.08, 0.015, 0.015), at=(0, 0.065, 0), mat=m["trim"], parent=purse)
    # Where the server stands and the old man sits; the intruder waits in the corner.
    kit.empty("ServerPlace", at=(-63.1, FLOOR, -96.8), parent=root, turn=-90)
    kit.empty("OldManPlace", at=(-60.3, FLOOR, -91.2), parent=root, turn=-90)
    kit.empty("NPCMarker_Takeaway", at=(-58.3, FLOOR, -99.2), parent=root)



def floors():
    root = kit.empty("Floor")
    shop = kit.box("floorAreaTakeaway", (X1 - X0, 0.3, Z1 - Z0), at=((X0 + X1) / 2, FLOOR - 0.15, (Z0 + Z1) / 2), parent=root)
    kit.collider(shop, "box", layer=3, collider_only=True)


def main():
    kit.reset()
    m = materials()
    shell(m)
    sign(m)
    furniture(m)
    floors()
    parts.fold_cell_borders()
    kit.export_glb("Models/takeaway.glb")


if __name__ == "__main__":
    main()
