"""The house's furniture, story objects, zones and markers (see house.py).

Static furniture is marked for batching; everything the story moves, hides or switches (the
objects the player uses, the zones) is left unbatched and named as the game expects. The doors
are the stored door scenes, which assets/Scenes/house.yaml hangs in the doorways made here.
"""

import math

import kit
import house_parts as parts

FLOOR = 15.15
CEILING = FLOOR + 2.6
WALL_LAYER = 5
ITEM_LAYER = 5
ZONE_LAYER = 1  # trigger zones, on the default layer as the overworld's, so the intruder's zone meets them all
ZONE_MASK = 1


def item(obj, kind="box"):
    """An object the sight ray finds: a solid static body on the item layer."""
    return kit.collider(obj, kind, layer=ITEM_LAYER)


def zone(name, size, at, parent):
    """A trigger zone: an invisible area that watches the player and the car."""
    obj = kit.box(name, size, at=at, parent=parent)
    return kit.collider(obj, "box", body="area", layer=ZONE_LAYER, mask=ZONE_MASK, collider_only=True)


def build(m):
    kitchen(m)
    living(m)
    corridor(m)
    bedroom(m)
    bathroom(m)
    store(m)
    markers()


# --- kitchen ----------------------------------------------------------------------------------


def kitchen(m):
    root = kit.empty("Kitchen", at=(0, 0, 0))
    fixed = kit.mark_static(kit.empty("KitchenFurniture", parent=root))
    # Units along the north wall (the corridor side) and the east wall under the window.
    for i, x in enumerate((-50.0, -48.4)):
        parts.cabinet("UnitN%d" % i, (x, FLOOR, 72.08), (0.8, 0.88, 0.6), m["unit"], m["worktop"], fixed, handle_mat=m["metal"], doors=1)
    for i, z in enumerate((65.3, 66.1, 66.9, 67.7, 68.5, 69.3, 70.1)):
        parts.cabinet("UnitE%d" % i, (-43.96, FLOOR, z), (0.8, 0.88, 0.6), m["unit"], m["worktop"], fixed, handle_mat=m["metal"], turn=-90, doors=1)
    # The cooker between the north units, with its hob and oven door.
    cooker = kit.empty("Cooker", at=(-49.2, FLOOR, 72.08), parent=fixed)
    body = kit.box("CookerBody", (0.8, 0.9, 0.6), at=(0, 0.45, 0), mat=m["white"], parent=cooker, bevel=0.01)
    kit.collider(body, "box", layer=WALL_LAYER)
    kit.box("OvenDoor", (0.66, 0.45, 0.02), at=(0, 0.38, -0.31), mat=m["black"], parent=cooker)
    for i, (dx, dz) in enumerate(((-0.2, -0.12), (0.2, -0.12), (-0.2, 0.14), (0.2, 0.14))):
        kit.cylinder("Ring%d" % i, 0.09, 0.01, at=(dx, 0.9, dz), mat=m["black"], parent=cooker, sides=10)
    kit.box("Hood", (0.8, 0.35, 0.5), at=(0, 1.75, 0.05), mat=m["metal"], parent=cooker, bevel=0.01)
    # Wall cupboards over the north units.
    for i, x in enumerate((-50.0, -48.4)):
        parts.cabinet("WallUnit%d" % i, (x, FLOOR + 1.5, 72.22), (0.8, 0.7, 0.34), m["unit"], m["worktop"], fixed, top=False, handle_mat=m["metal"], doors=1)
    # The sink under the east window.
    kit.box("Sink", (0.5, 0.04, 0.7), at=(-43.96, FLOOR + 0.905, 67.4), mat=m["metal"], parent=fixed)
    kit.cylinder("Tap", 0.02, 0.3, at=(-43.7, FLOOR + 0.9, 67.4), mat=m["metal"], parent=fixed, sides=6)
    kit.box("TapSpout", (0.2, 0.03, 0.03), at=(-43.78, FLOOR + 1.18, 67.4), mat=m["metal"], parent=fixed)
    # Dining table by the window of the face; the eating spot is the chair on its north side.
    parts.table("DiningTable", (-53.05, FLOOR, 65.5), (1.5, 0.76, 1.0), m["darkWood"], m["darkWood"], fixed)
    parts.chair("ChairEat", (-53.05, FLOOR, 66.35), 0, m["darkWood"], fixed, collide=False)
    parts.chair("ChairWest", (-54.1, FLOOR, 65.5), 90, m["darkWood"], fixed)
    parts.chair("ChairEast", (-52.0, FLOOR, 65.5), -90, m["darkWood"], fixed)
    kit.cylinder("FruitBowl", 0.14, 0.06, at=(-53.5, FLOOR + 0.76, 65.3), mat=m["plate"], parent=fixed, sides=10)
    kit.box("Calendar", (0.3, 0.42, 0.01), at=(-50.2, FLOOR + 1.6, 63.64), mat=m["canvasB"], parent=fixed)
    kit.box("KitchenBin", (0.35, 0.6, 0.35), at=(-45.0, FLOOR, 64.0), mat=m["metal"], parent=fixed, base=True, bevel=0.02)
    # A breakfast island with stools fills the middle of the room; a dresser of plates stands
    # by the arch to the living room; a rug lies under the dining table.
    parts.cabinet("Island", (-47.5, FLOOR, 68.1), (2.0, 0.9, 0.9), m["unit"], m["worktop"], fixed, handle_mat=m["metal"], turn=90, doors=3)
    for i, z in enumerate((67.5, 68.7)):
        stool = kit.empty("Stool%d" % i, at=(-48.65, FLOOR, z), parent=fixed)
        kit.cylinder("Stool%dSeat" % i, 0.17, 0.05, at=(0, 0.68, 0), mat=m["darkWood"], parent=stool, sides=10)
        kit.cylinder("Stool%dLeg" % i, 0.03, 0.68, mat=m["metal"], parent=stool, sides=6)
        kit.cylinder("Stool%dFoot" % i, 0.16, 0.02, mat=m["metal"], parent=stool, sides=10)
    kit.box("IslandBowl", (0.3, 0.08, 0.3), at=(-47.4, FLOOR + 0.92, 68.3), mat=m["plate"], parent=fixed, base=True, bevel=0.03)
    kit.box("IslandBoard", (0.4, 0.03, 0.3), at=(-47.6, FLOOR + 0.92, 67.6), mat=m["darkWood"], parent=fixed, base=True)
    dresser = kit.empty("PlateDresser", at=(-55.72, FLOOR, 64.9), parent=fixed, turn=90)
    base = kit.box("DresserBase", (1.4, 0.85, 0.5), at=(0, 0.425, 0), mat=m["darkWood"], parent=dresser, bevel=0.01)
    kit.collider(base, "box", layer=WALL_LAYER)
    kit.box("DresserBack", (1.4, 1.05, 0.04), at=(0, 1.4, 0.18), mat=m["darkWood"], parent=dresser)
    for i, y in enumerate((1.2, 1.6)):
        kit.box("DresserShelf%d" % i, (1.4, 0.03, 0.22), at=(0, y, 0.08), mat=m["darkWood"], parent=dresser)
        for j in range(4):
            plate = kit.cylinder("DresserPlate%d_%d" % (i, j), 0.13, 0.015, at=(-0.5 + j * 0.33, y + 0.15, 0.12), mat=m["plate"], parent=dresser, sides=10)
            plate.rotation_euler = (math.radians(80), 0, 0)
    kit.box("DinerRug", (2.4, 0.01, 2.0), at=(-53.05, FLOOR + 0.005, 65.6), mat=m["carpet"], parent=fixed, tile=0.8)
    clock = kit.cylinder("WallClock", 0.16, 0.04, at=(-53.05, FLOOR + 2.25, 63.66), mat=m["white"], parent=fixed, sides=12)
    clock.rotation_euler = (math.radians(90), 0, 0)
    kit.box("WallClockHand", (0.02, 0.12, 0.01), at=(-53.05, FLOOR + 2.29, 63.69), mat=m["black"], parent=fixed)
    for i, z in enumerate((64.9, 70.2)):
        parts.cabinet("WallUnitE%d" % i, (-44.0, FLOOR + 1.5, z), (1.0, 0.7, 0.34), m["unit"], m["worktop"], fixed, top=False, handle_mat=m["metal"], turn=-90, doors=2)
    kit.box("Kettle", (0.18, 0.22, 0.16), at=(-44.0, FLOOR + 0.9, 68.9), mat=m["metal"], parent=fixed, base=True, bevel=0.05)
    kit.box("Toaster", (0.26, 0.18, 0.16), at=(-50.1, FLOOR + 0.9, 72.15), mat=m["metal"], parent=fixed, base=True, bevel=0.03)
    kit.box("DishRack", (0.4, 0.15, 0.3), at=(-44.0, FLOOR + 0.9, 66.5), mat=m["metal"], parent=fixed, base=True)
    lamp(m, "KitchenLamp", (-49.6, CEILING, 67.8), fixed)
    # Junk in the dark back porch behind the window of the face.
    for i, (x, z, size) in enumerate(((-55.4, 72.0, 0.5), (-55.5, 71.4, 0.4), (-51.1, 72.0, 0.45))):
        kit.box("NookBox%d" % i, (size, size * 0.8, size), at=(x, FLOOR, z), mat=m["unit"], parent=fixed, base=True, bevel=0.01)
    kit.cylinder("NookBin", 0.25, 0.7, at=(-51.1, FLOOR, 70.2), mat=m["metal"], parent=fixed, sides=10)
    kit.box("NookBroom", (0.04, 1.3, 0.04), at=(-55.8, FLOOR, 69.0), mat=m["darkWood"], parent=fixed, base=True)
    lamp(m, "DinerLamp", (-53.05, CEILING, 65.5), fixed)

    # The fridge in the north-east corner, its door towards the room (-x); the menu is stuck on it.
    fridge = item(kit.box("Fridge|Text", (0.7, 1.8, 0.72), at=(-44.0, FLOOR, 71.05), mat=m["white"], parent=root, base=True, bevel=0.03))
    kit.box("FridgeHandle", (0.04, 0.5, 0.04), at=(-0.38, 1.2, -0.28), mat=m["metal"], parent=fridge)
    kit.box("FridgeSeam", (0.01, 0.01, 0.66), at=(-0.355, 1.2, 0.0), mat=m["black"], parent=fridge)
    menu_zone = zone("Menu", (1.9, 2.0, 2.1), (-45.4, FLOOR + 1.0, 71.3), root)
    item(kit.box("Menu|Text", (0.01, 0.3, 0.21), at=(1.04, 0.35, -0.2), mat=m["menu"], parent=menu_zone))
    # Food: bread on the east worktop, cereal on the north worktop.
    item(kit.box("Bread|Text", (0.32, 0.14, 0.16), at=(-44.0, FLOOR + 0.9, 69.6), mat=m["bread"], parent=root, base=True, bevel=0.04))
    item(kit.box("Cereal|Text", (0.2, 0.3, 0.08), at=(-49.4, FLOOR + 0.9, 72.2), mat=m["cereal"], parent=root, base=True))
    # The place for the dish on the table, and the house phone beside it as its sibling.
    dish = kit.empty("Dish", parent=root)
    place = item(kit.box("plimPlace|Text", (0.5, 0.06, 0.4), at=(-53.05, FLOOR + 0.78, 65.8), mat=m["coat"], parent=dish))
    food = kit.cylinder("home_plimZarnQuab", 0.13, 0.07, at=(0, 0.03, 0), mat=m["dishGlow"], parent=place, sides=12)
    kit.cylinder("home_plimZarnQuabBox", 0.09, 0.1, at=(0, 0.0, 0), mat=m["plate"], parent=food, sides=8)
    eat = kit.cylinder("home_quabEat", 0.16, 0.02, at=(0, 0.03, 0), mat=m["plate"], parent=place, sides=14)
    kit.cylinder("home_quabEatFood", 0.11, 0.04, at=(0, 0.02, 0), mat=m["dish"], parent=eat, sides=10)
    kit.box("home_quabEatSticks", (0.02, 0.01, 0.24), at=(0.13, 0.03, 0), mat=m["darkWood"], parent=eat)
    kit.box("PhoneShelf", (0.3, 0.03, 0.5), at=(-50.24, FLOOR + 1.1, 70.6), mat=m["darkWood"], parent=fixed)
    phone = item(kit.box("housePhone|Text", (0.22, 0.08, 0.18), at=(-50.25, FLOOR + 1.115, 70.6), mat=m["black"], parent=dish, base=True, bevel=0.02))
    kit.box("Receiver", (0.24, 0.05, 0.06), at=(0, 0.1, -0.04), mat=m["black"], parent=phone, bevel=0.015)
    kit.cylinder("Dial", 0.05, 0.01, at=(0, 0.08, 0.04), mat=m["white"], parent=phone, sides=10)
    # The kitchen radio on the north worktop.
    radio(m, "kitchenHouseRadio|Text", (-48.6, FLOOR + 0.9, 72.15), root, turn=0)
    # The fortune cookie waits under the table until the story puts it out.
    cookie_body = item(kit.box("fortuneCookie|Text", (0.18, 0.12, 0.18), at=(-52.6, FLOOR + 0.77, 65.3), parent=root))
    kit.collider(cookie_body, "box", layer=ITEM_LAYER, collider_only=True)
    cookie = kit.empty("fortuneCookie", parent=cookie_body)
    kit.cylinder("fortuneCookiePlate", 0.09, 0.01, at=(0, -0.06, 0), mat=m["plate"], parent=cookie, sides=10)
    kit.smooth(kit.cone("fortuneCookieShell", 0.06, 0.02, 0.05, at=(0, -0.05, 0), mat=m["cookie"], parent=cookie, sides=8))
    # The window of the face: a pane-sized body inside the glass the sight ray meets.
    scare = kit.box("windowJumpscare|Text", (2.8, 1.1, 0.1), at=(-52.85, FLOOR + 1.52, 68.33), parent=root)
    kit.collider(scare, "box", layer=ITEM_LAYER, collider_only=True)
    # The pool of blood where the intruder's victim falls: grown by its animation.
    kit.box("BloodyDeath", (1.4, 0.004, 1.2), at=(-46.0, FLOOR + 0.004, 70.5), mat=m["blood"], parent=root)


def lamp(m, name, at, parent):
    """A ceiling pendant: flex, shade and a glowing bulb (the light itself is a scene node)."""
    root = kit.empty(name, at=at, parent=parent)
    kit.cylinder(name + "_flex", 0.006, 0.45, at=(0, -0.45, 0), mat=m["black"], parent=root, sides=4)
    kit.cone(name + "_shade", 0.2, 0.06, 0.16, at=(0, -0.6, 0), mat=m["shade"], parent=root, sides=10)
    kit.cylinder(name + "_bulb", 0.045, 0.08, at=(0, -0.62, 0), mat=m["bulb"], parent=root, sides=6)
    return root


def radio(m, name, at, parent, turn=0.0):
    """A small wooden valve radio: an interactable body with a speaker cloth and a dial."""
    body = item(kit.box(name, (0.36, 0.22, 0.16), at=at, mat=m["darkWood"], parent=parent, base=True, bevel=0.02, turn=turn))
    kit.box(name.split("|")[0] + "Cloth", (0.2, 0.14, 0.01), at=(-0.06, 0.11, -0.081), mat=m["fabric"], parent=body)
    kit.cylinder(name.split("|")[0] + "Knob", 0.025, 0.02, at=(0.12, 0.08, -0.09), mat=m["brass"], parent=body, sides=8).rotation_euler = (math.radians(90), 0, 0)
    kit.box(name.split("|")[0] + "Dial", (0.07, 0.05, 0.005), at=(0.12, 0.16, -0.082), mat=m["bulb"], parent=body)
    return body


# --- living room ------------------------------------------------------------------------------


def living(m):
    root = kit.empty("Living")
    fixed = kit.mark_static(kit.empty("LivingFurniture", parent=root))
    sofa = kit.empty("Sofa", at=(-60.0, FLOOR, 71.4), parent=fixed)
    seat = kit.box("SofaSeat", (2.1, 0.42, 0.85), at=(0, 0.21, 0), mat=m["fabric"], parent=sofa, bevel=0.05)
    kit.collider(seat, "box", layer=WALL_LAYER)
    kit.box("SofaBack", (2.1, 0.5, 0.22), at=(0, 0.65, 0.32), mat=m["fabric"], parent=sofa, bevel=0.06)
    for i, dx in enumerate((-1.0, 1.0)):
        kit.box("SofaArm%d" % i, (0.2, 0.62, 0.85), at=(dx, 0.31, 0), mat=m["fabric"], parent=sofa, bevel=0.05)
    for i, dx in enumerate((-0.5, 0.5)):
        kit.box("SofaCushion%d" % i, (0.9, 0.12, 0.7), at=(dx, 0.48, -0.05), mat=m["fabric"], parent=sofa, bevel=0.04)
    parts.table("CoffeeTable", (-60.0, FLOOR, 69.3), (1.1, 0.42, 0.6), m["darkWood"], m["darkWood"], fixed)
    kit.box("Rug", (2.6, 0.01, 1.8), at=(-60.0, FLOOR + 0.005, 69.4), mat=m["carpet"], parent=fixed, tile=0.8)
    stand = kit.box("TvStand", (1.2, 0.5, 0.45), at=(-60.0, FLOOR, 64.05), mat=m["darkWood"], parent=fixed, base=True, bevel=0.01)
    kit.collider(stand, "box", layer=WALL_LAYER)
    kit.box("Tv", (0.8, 0.6, 0.5), at=(-60.0, FLOOR + 0.8, 64.1), mat=m["black"], parent=fixed, bevel=0.04)
    kit.box("TvScreen", (0.62, 0.46, 0.01), at=(-60.0, FLOOR + 0.8, 64.36), mat=m["screen"], parent=fixed)
    arm = kit.empty("Armchair", at=(-62.4, FLOOR, 68.0), parent=fixed, turn=-90)
    seat = kit.box("ArmSeat", (0.9, 0.42, 0.85), at=(0, 0.21, 0), mat=m["fabric"], parent=arm, bevel=0.05)
    kit.collider(seat, "box", layer=WALL_LAYER)
    kit.box("ArmBack", (0.9, 0.55, 0.2), at=(0, 0.68, 0.33), mat=m["fabric"], parent=arm, bevel=0.05)
    shelf = kit.box("Bookcase", (1.0, 1.9, 0.32), at=(-63.2, FLOOR, 71.2), mat=m["darkWood"], parent=fixed, base=True, bevel=0.01, turn=-90)
    kit.collider(shelf, "box", layer=WALL_LAYER)
    for i in range(4):
        for j, colour in enumerate(("canvasA", "canvasB", "coat", "bread")):
            kit.box("Books%d_%d" % (i, j), (0.2, 0.26, 0.24), at=(-63.18, FLOOR + 0.3 + i * 0.44, 70.9 + j * 0.2), mat=m[colour], parent=fixed, base=True)
    sideboard = kit.box("Sideboard", (1.3, 0.8, 0.45), at=(-57.1, FLOOR, 63.95), mat=m["darkWood"], parent=fixed, base=True, bevel=0.01)
    kit.collider(sideboard, "box", layer=WALL_LAYER)
    parts.picture("PictureSea", (-59.9, FLOOR + 1.7, 72.42), (0.9, 0.6), 180, m["darkWood"], m["canvasA"], fixed)
    parts.picture("PictureField", (-63.36, FLOOR + 1.6, 65.2), (0.6, 0.8), 90, m["darkWood"], m["canvasB"], fixed)
    lamp(m, "LivingLamp", (-59.75, CEILING, 68.0), fixed)
    floor_lamp = kit.empty("FloorLamp", at=(-62.8, FLOOR, 64.3), parent=fixed)
    kit.cylinder("FloorLampPole", 0.02, 1.5, mat=m["brass"], parent=floor_lamp, sides=6)
    kit.cone("FloorLampShade", 0.22, 0.14, 0.25, at=(0, 1.45, 0), mat=m["shade"], parent=floor_lamp, sides=10)
    radio(m, "livingHouseRadio|Text", (-57.1, FLOOR + 0.8, 64.0), root, turn=180)
    # A second armchair, a side table with a plant, and a cabinet by the arch to the corridor.
    arm2 = kit.empty("Armchair2", at=(-57.4, FLOOR, 67.4), parent=fixed, turn=60)
    seat2 = kit.box("Arm2Seat", (0.9, 0.42, 0.85), at=(0, 0.21, 0), mat=m["fabric"], parent=arm2, bevel=0.05)
    kit.collider(seat2, "box", layer=WALL_LAYER)
    kit.box("Arm2Back", (0.9, 0.55, 0.2), at=(0, 0.68, 0.33), mat=m["fabric"], parent=arm2, bevel=0.05)
    parts.table("SideTable", (-62.6, FLOOR, 70.0), (0.5, 0.55, 0.5), m["darkWood"], m["darkWood"], fixed)
    kit.cylinder("PlantPot", 0.14, 0.22, at=(-62.6, FLOOR + 0.55, 70.0), mat=m["unit"], parent=fixed, sides=10)
    kit.smooth(kit.cone("PlantLeaves", 0.28, 0.05, 0.5, at=(-62.6, FLOOR + 0.75, 70.0), mat=m["canvasB"], parent=fixed, sides=8))
    cabinet = kit.box("ChinaCabinet", (1.0, 1.8, 0.4), at=(-61.9, FLOOR, 72.2), mat=m["darkWood"], parent=fixed, base=True, bevel=0.01)
    kit.collider(cabinet, "box", layer=WALL_LAYER)
    kit.box("ChinaCabinetGlass", (0.85, 0.9, 0.01), at=(-61.9, FLOOR + 1.3, 71.99), mat=m["glass"], parent=fixed)


# --- corridor, front door and the doors ---------------------------------------------------------


def corridor(m):
    root = kit.empty("Hall")
    fixed = kit.mark_static(kit.empty("HallFurniture", parent=root))
    parts.table("HallTable", (-45.0, FLOOR, 73.95), (0.7, 0.8, 0.32), m["darkWood"], m["darkWood"], fixed)
    kit.box("CoatRail", (0.8, 0.05, 0.05), at=(-44.4, FLOOR + 1.75, 72.62), mat=m["darkWood"], parent=fixed)
    kit.box("Coat", (0.42, 0.9, 0.14), at=(-44.5, FLOOR + 1.3, 72.68), mat=m["coat"], parent=fixed, bevel=0.05)
    kit.box("Scarf", (0.16, 0.6, 0.1), at=(-44.05, FLOOR + 1.45, 72.66), mat=m["canvasB"], parent=fixed, bevel=0.03)
    kit.box("Runner", (8.0, 0.01, 0.8), at=(-52.0, FLOOR + 0.005, 73.4), mat=m["carpet"], parent=fixed, tile=0.8)
    parts.picture("PictureHall", (-55.5, FLOOR + 1.6, 74.22), (0.5, 0.4), 0, m["darkWood"], m["canvasA"], fixed)
    lamp(m, "HallLampEast", (-48.0, CEILING, 73.4), fixed)
    lamp(m, "HallLampWest", (-58.0, CEILING, 73.4), fixed)
    # The torch lies on the hall table.
    torch = item(kit.box("Torch|Text", (0.24, 0.06, 0.06), at=(-45.0, FLOOR + 0.83, 73.95), mat=m["torch"], parent=root, base=True, bevel=0.02))
    kit.cylinder("TorchLens", 0.04, 0.02, at=(0.13, 0.03, 0), mat=m["bulb"], parent=torch, sides=8).rotation_euler = (0, math.radians(90), 0)
    # A chair that shows up in the corridor once the intruder has been in the house.
    block = kit.box("ChairBlock", (0.5, 0.9, 0.5), at=(-53.2, FLOOR + 0.45, 73.4), parent=root)
    kit.collider(block, "box", layer=WALL_LAYER, collider_only=True)
    parts.chair("ChairBlockChair", (0, -0.45, 0), 35, m["darkWood"], block, collide=False)
    doors(m, root)


def doors(m, root):
    """The zones by the doors; the doors themselves are the stored door scenes, placed by
    assets/Scenes/house.yaml in the doorways made here."""
    # Zones inside by the doors (the overworld's own returnHome zone straddles the front door).
    murder = zone("murder", (2.2, 2.2, 1.65), (-45.7, FLOOR + 1.1, 73.4), root)
    # The wall that shuts the way back out once the attack starts, and where the view is
    # dragged to: the kitchen doorway the intruder comes through.
    wall = kit.box("murderWall", (0.1, 2.2, 1.7), at=(1.3, 0.0, 0.0), parent=murder)
    kit.collider(wall, "box", layer=WALL_LAYER, collider_only=True)
    kit.empty("lookAt", at=(-1.4, 0.45, -1.2), parent=murder)
    zone("enterBedroom", (1.3, 2.2, 1.5), (-59.0, FLOOR + 1.1, 73.4), root)
    zone("enterBathroom", (1.3, 2.2, 1.5), (-51.75, FLOOR + 1.1, 73.4), root)


# --- bedroom, bathroom, store -----------------------------------------------------------------


def bedroom(m):
    root = kit.empty("Bedroom")
    fixed = kit.mark_static(kit.empty("BedroomFurniture", parent=root))
    bed = item(kit.box("BedSleep|Text", (1.6, 0.5, 2.05), at=(-60.0, FLOOR, 78.85), mat=m["darkWood"], parent=root, base=True, bevel=0.02))
    kit.box("Mattress", (1.5, 0.2, 1.95), at=(0, 0.58, 0), mat=m["bedding"], parent=bed, bevel=0.06)
    kit.box("Duvet", (1.56, 0.1, 1.3), at=(0, 0.7, -0.3), mat=m["canvasA"], parent=bed, bevel=0.05)
    for i, dx in enumerate((-0.4, 0.4)):
        kit.box("Pillow%d" % i, (0.6, 0.12, 0.35), at=(dx, 0.74, 0.72), mat=m["bedding"], parent=bed, bevel=0.05)
    kit.box("Headboard", (1.7, 1.1, 0.08), at=(0, 0.55, 1.02), mat=m["darkWood"], parent=bed, bevel=0.02)
    for i, x in enumerate((-61.2, -58.8)):
        night = kit.box("Nightstand%d" % i, (0.45, 0.55, 0.4), at=(x, FLOOR, 79.6), mat=m["darkWood"], parent=fixed, base=True, bevel=0.01)
        kit.collider(night, "box", layer=WALL_LAYER)
    bedside = kit.empty("BedsideLamp", at=(-61.2, FLOOR + 0.55, 79.6), parent=fixed)
    kit.cylinder("BedsideLampFoot", 0.06, 0.25, mat=m["brass"], parent=bedside, sides=8)
    kit.cone("BedsideLampShade", 0.14, 0.09, 0.18, at=(0, 0.22, 0), mat=m["shade"], parent=bedside, sides=10)
    radio(m, "clockHouseRadio|Text", (-58.8, FLOOR + 0.55, 79.6), root, turn=180)
    parts.cabinet("Wardrobe", (-54.45, FLOOR, 75.9), (1.4, 2.0, 0.6), m["darkWood"], m["darkWood"], fixed, top=False, handle_mat=m["brass"], turn=90)
    parts.cabinet("Dresser", (-63.1, FLOOR, 75.3), (1.0, 0.8, 0.5), m["darkWood"], m["darkWood"], fixed, handle_mat=m["brass"], turn=-90, doors=2)
    kit.box("Mirror", (0.02, 0.7, 0.5), at=(-63.36, FLOOR + 1.4, 75.3), mat=m["glass"], parent=fixed)
    kit.box("BedRug", (1.4, 0.01, 0.9), at=(-60.0, FLOOR + 0.005, 77.0), mat=m["canvasB"], parent=fixed, tile=0.8)
    parts.picture("PictureBed", (-56.5, FLOOR + 1.6, 79.86), (0.7, 0.5), 0, m["darkWood"], m["canvasB"], fixed)
    kit.box("Slippers", (0.25, 0.05, 0.28), at=(-59.0, FLOOR + 0.025, 77.5), mat=m["coat"], parent=fixed, bevel=0.02)
    # A chair with clothes thrown over it and a chest of drawers by the window.
    parts.chair("BedroomChair", (-55.4, FLOOR, 78.9), -120, m["darkWood"], fixed)
    kit.box("ClothesPile", (0.45, 0.12, 0.4), at=(-55.4, FLOOR + 0.5, 78.9), mat=m["coat"], parent=fixed, base=True, bevel=0.05)
    parts.cabinet("Chest", (-63.1, FLOOR, 78.9), (0.9, 1.1, 0.5), m["darkWood"], m["darkWood"], fixed, handle_mat=m["brass"], turn=-90, doors=2)
    kit.box("Suitcase", (0.7, 0.25, 0.45), at=(-54.45, FLOOR + 2.0, 75.9), mat=m["coat"], parent=fixed, base=True, bevel=0.03)
    lamp(m, "BedroomLamp", (-58.8, CEILING, 77.2), fixed)


def bathroom(m):
    root = kit.empty("Bathroom")
    fixed = kit.mark_static(kit.empty("BathroomFurniture", parent=root))
    bath = kit.box("Bath", (1.65, 0.55, 0.75), at=(-53.0, FLOOR, 79.45), mat=m["white"], parent=fixed, base=True, bevel=0.06)
    kit.collider(bath, "box", layer=WALL_LAYER)
    kit.box("BathWater", (1.45, 0.01, 0.55), at=(-53.0, FLOOR + 0.5, 79.45), mat=m["screen"], parent=fixed)
    kit.box("CurtainRail", (1.7, 0.03, 0.03), at=(-53.0, FLOOR + 2.05, 79.05), mat=m["metal"], parent=fixed)
    kit.box("Curtain", (1.0, 1.5, 0.02), at=(-53.45, FLOOR + 1.3, 79.05), mat=m["sheet"], parent=fixed)
    basin = kit.box("Basin", (0.5, 0.18, 0.4), at=(-49.8, FLOOR + 0.8, 76.4), mat=m["white"], parent=fixed, bevel=0.04)
    kit.collider(basin, "box", layer=WALL_LAYER)
    kit.box("BasinPedestal", (0.16, 0.72, 0.16), at=(-49.8, FLOOR, 76.4), mat=m["white"], parent=fixed, base=True)
    kit.box("BathMirror", (0.02, 0.6, 0.45), at=(-49.56, FLOOR + 1.5, 76.4), mat=m["glass"], parent=fixed)
    toilet = kit.empty("Toilet", at=(-50.05, FLOOR, 78.9), parent=fixed, turn=90)
    kit.box("ToiletBowl", (0.38, 0.4, 0.5), at=(0, 0.2, 0), mat=m["white"], parent=toilet, bevel=0.05)
    kit.box("ToiletTank", (0.42, 0.4, 0.18), at=(0, 0.6, 0.26), mat=m["white"], parent=toilet, bevel=0.03)
    kit.box("BathMat", (0.8, 0.01, 0.5), at=(-52.8, FLOOR + 0.005, 78.6), mat=m["canvasA"], parent=fixed)
    kit.box("Towel", (0.05, 0.7, 0.4), at=(-53.92, FLOOR + 1.1, 76.0), mat=m["canvasB"], parent=fixed, bevel=0.02)
    lamp(m, "BathroomLamp", (-51.75, CEILING, 77.2), fixed)


def store(m):
    """The back store room: shelves, boxes, and the bodies under a sheet."""
    root = kit.empty("Store")
    fixed = kit.mark_static(kit.empty("StoreFurniture", parent=root))
    for i, z in enumerate((75.2, 76.4, 77.6)):
        shelf = kit.box("StoreShelf%d" % i, (0.4, 1.8, 1.1), at=(-49.15, FLOOR, z), mat=m["metal"], parent=fixed, base=True)
        kit.collider(shelf, "box", layer=WALL_LAYER)
        for j in range(3):
            kit.box("StoreBox%d_%d" % (i, j), (0.34, 0.28, 0.4), at=(-49.13, FLOOR + 0.2 + j * 0.6, z + (j - 1) * 0.3), mat=m["unit"], parent=fixed, base=True, bevel=0.01)
    washer = kit.box("Washer", (0.6, 0.85, 0.6), at=(-49.1, FLOOR, 79.4), mat=m["white"], parent=fixed, base=True, bevel=0.03)
    kit.collider(washer, "box", layer=WALL_LAYER)
    kit.cylinder("WasherDoor", 0.18, 0.02, at=(-49.1, FLOOR + 0.45, 79.09), mat=m["glass"], parent=fixed, sides=12).rotation_euler = (math.radians(90), 0, 0)
    kit.box("Mop", (0.04, 1.3, 0.04), at=(-43.9, FLOOR, 74.7), mat=m["darkWood"], parent=fixed, base=True)
    # The bodies: two shapes under a sheet on the floor, found when the story allows it.
    bodies = kit.box("deadBodies|Text", (1.9, 0.4, 1.5), at=(-46.6, FLOOR + 0.2, 78.2), parent=root)
    kit.collider(bodies, "box", layer=ITEM_LAYER, collider_only=True)
    for i, (dz, turn) in enumerate(((-0.35, 8), (0.38, -12))):
        shape = kit.empty("Body%d" % i, at=(0, -0.2, dz), parent=bodies, turn=turn)
        kit.smooth(kit.cylinder("Body%dTorso" % i, 0.2, 1.0, at=(0, 0.16, 0), mat=m["sheet"], parent=shape, sides=8, base=False)).rotation_euler = (0, math.radians(90), 0)
        kit.smooth(kit.cylinder("Body%dHead" % i, 0.13, 0.22, at=(0.66, 0.13, 0), mat=m["sheet"], parent=shape, sides=8, base=False)).rotation_euler = (0, math.radians(90), 0)
        kit.box("Body%dHand" % i, (0.16, 0.05, 0.08), at=(0.1, 0.03, 0.28 if i else -0.28), mat=m["skin"], parent=shape, bevel=0.02)
    kit.box("BodySheet", (1.75, 0.02, 1.2), at=(0, 0.16, 0), mat=m["sheet"], parent=bodies, bevel=0.01)
    blood = kit.empty("BloodStains", parent=root)
    for i, (x, z, s) in enumerate(((-46.3, 77.5, 1.6), (-45.7, 78.9, 1.0), (-46.9, 76.2, 0.7), (-46.6, 74.9, 0.6), (-46.5, 73.6, 0.5))):
        kit.box("Blood%d" % i, (s, 0.004, s * 0.8), at=(x, FLOOR + 0.004 + i * 0.0005, z), mat=m["blood"], parent=blood)
    lamp(m, "StoreLamp", (-46.5, CEILING, 77.2), fixed)


def markers():
    """Where the story puts the intruder inside and around the house."""
    root = kit.empty("Markers")
    kit.empty("NPCMarker_Hidden", at=(-52.6, FLOOR, 77.6), parent=root)
    kit.empty("NPCMarker_Jumpscare", at=(-52.85, FLOOR, 69.1), parent=root)
    kit.empty("NPCMarker_Kitchen", at=(-49.0, FLOOR, 70.6), parent=root, turn=90)
