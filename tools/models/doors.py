"""The doors and the phone booth: the moving leaves that the door scenes turn, and the booth they
hang in. Each model is drawn in its door scene's own axes (metres, y up), the hinge at the
origin, so the scene's body, collision box and animation stay as they are; the models hold no
colliders (the scenes keep their boxes) and every part of one leaf is joined into one mesh, so a
leaf is a draw per material.

    blender -b --factory-startup --python tools/models/doors.py

Writes under assets/Models/doors/:
- door.glb: the house's panelled wooden door, four fielded panels in a frame of stiles and
  rails, a brass lever handle on both faces (Scenes/doors/door).
- glass_door_right.glb, glass_door_left.glb: the takeaway's two glass leaves in painted metal
  frames with push bars on both faces (Scenes/doors/double_door, DoubleDoorR and DoubleDoorL).
- phone_booth.glb: the booth that stays put: posts, glazed sides in small panes, the roof with
  its lit sign on all four sides, and the phone on the back wall (Scenes/doors/phone_booth).
- phone_booth_door.glb: the booth's glazed door leaf.
- phone_receiver.glb: the handset, its own model so the story can lift it off the phone.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402

import kit  # noqa: E402

SIGN_FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"


def along_the_grain(obj):
    """Turns the texture a quarter round, so the planks of the wood texture run up the door."""
    for loop_uv in obj.data.uv_layers.active.data:
        u, v = loop_uv.uv
        loop_uv.uv = (v, -u)
    return obj


# --- the house door ---------------------------------------------------------------------------

DOOR_W, DOOR_H, DOOR_T = 0.88, 2.04, 0.045


def house_door():
    kit.reset()
    wood = kit.material("DoorWood", texture="woodFloor.png", color="#c89a70", roughness=0.7)
    panel = kit.material("DoorPanel", texture="woodFloor.png", color="#a67a56", roughness=0.8)
    brass = kit.material("DoorBrass", color="#b89850", roughness=0.3, metallic=0.8)
    stile, top, lock, bottom = 0.11, 0.11, 0.16, 0.2
    x0, x1 = 0.0, DOOR_W
    pieces = [
        kit.box("StileHinge", (stile, DOOR_H, DOOR_T), at=(x0 + stile / 2, DOOR_H / 2, 0), mat=wood, tile=0.7),
        kit.box("StileLock", (stile, DOOR_H, DOOR_T), at=(x1 - stile / 2, DOOR_H / 2, 0), mat=wood, tile=0.7),
    ]
    inner = DOOR_W - 2 * stile
    lock_y = 1.0
    for name, height, y in (
        ("RailTop", top, DOOR_H - top / 2),
        ("RailLock", lock, lock_y),
        ("RailBottom", bottom, bottom / 2),
    ):
        pieces.append(kit.box(name, (inner, height, DOOR_T), at=(DOOR_W / 2, y, 0), mat=wood, tile=0.7))
    # The muntin between the two panels of each row.
    muntin = 0.1
    upper = (lock_y + lock / 2, DOOR_H - top)
    lower = (bottom, lock_y - lock / 2)
    for name, (a, b) in (("MuntinTop", upper), ("MuntinLow", lower)):
        pieces.append(kit.box(name, (muntin, b - a, DOOR_T), at=(DOOR_W / 2, (a + b) / 2, 0), mat=wood, tile=0.7))
    # Each opening holds a thin panel with a raised field on both faces.
    width = (inner - muntin) / 2
    for row, (a, b) in (("Top", upper), ("Low", lower)):
        for side, cx in (("L", stile + width / 2), ("R", DOOR_W - stile - width / 2)):
            cy = (a + b) / 2
            pieces.append(kit.box("Panel" + row + side, (width, b - a, 0.018), at=(cx, cy, 0), mat=panel, tile=0.5))
            pieces.append(
                kit.box("Field" + row + side, (width - 0.08, b - a - 0.08, 0.034), at=(cx, cy, 0), mat=panel, tile=0.5)
            )
    along_the_grain(kit.join(pieces, "Leaf"))
    handle = []
    for face, z in (("Front", 1), ("Back", -1)):
        rose = kit.cylinder("Rose" + face, 0.028, 0.012, at=(0.79, 1.0, z * (DOOR_T / 2 + 0.006)), mat=brass, sides=12, base=False)
        rose.rotation_euler = (math.radians(90), 0, 0)
        handle.append(rose)
        handle.append(kit.box("Neck" + face, (0.018, 0.018, 0.04), at=(0.79, 1.0, z * (DOOR_T / 2 + 0.03)), mat=brass))
        handle.append(kit.box("Lever" + face, (0.13, 0.02, 0.022), at=(0.735, 1.0, z * (DOOR_T / 2 + 0.05)), mat=brass, bevel=0.006))
        handle.append(kit.box("Keyhole" + face, (0.03, 0.07, 0.006), at=(0.79, 0.86, z * (DOOR_T / 2 + 0.003)), mat=brass, bevel=0.002))
    kit.join(handle, "Handle")
    kit.export_glb("Models/doors/door.glb")


# --- the takeaway's glass doors ---------------------------------------------------------------

GLASS_W, GLASS_H, GLASS_T = 0.78, 2.1, 0.06


def glass_leaf(side):
    """One leaf: 'right' spans x -0.78..0 from its hinge, 'left' x 0..0.78."""
    kit.reset()
    frame = kit.material("ShopDoorFrame", texture="plaster.png", color="#6a1c16", roughness=0.4, metallic=0.2)
    glass = kit.material("ShopDoorGlass", color="#8cb0b8", alpha=0.28, roughness=0.08, double_sided=True, cast_shadow=False)
    steel = kit.material("ShopDoorSteel", color="#c8c8c0", roughness=0.25, metallic=0.9)
    sign = -1.0 if side == "right" else 1.0

    def x(local):
        return sign * local

    stile, top, kick = 0.07, 0.08, 0.24
    pieces = [
        kit.box("StileHinge", (stile, GLASS_H, GLASS_T), at=(x(stile / 2), GLASS_H / 2, 0), mat=frame, bevel=0.006),
        kit.box("StileLock", (stile, GLASS_H, GLASS_T), at=(x(GLASS_W - stile / 2), GLASS_H / 2, 0), mat=frame, bevel=0.006),
        kit.box("RailTop", (GLASS_W - 2 * stile, top, GLASS_T), at=(x(GLASS_W / 2), GLASS_H - top / 2, 0), mat=frame),
        kit.box("RailKick", (GLASS_W - 2 * stile, kick, GLASS_T), at=(x(GLASS_W / 2), kick / 2, 0), mat=frame),
        # A thin bead holding the glass, inside the frame.
        kit.box("BeadTop", (GLASS_W - 2 * stile, 0.02, GLASS_T * 0.6), at=(x(GLASS_W / 2), GLASS_H - top - 0.01, 0), mat=frame),
        kit.box("BeadLow", (GLASS_W - 2 * stile, 0.02, GLASS_T * 0.6), at=(x(GLASS_W / 2), kick + 0.01, 0), mat=frame),
    ]
    kit.join(pieces, "Frame")
    kit.box("Glass", (GLASS_W - 2 * stile, GLASS_H - top - kick, 0.012), at=(x(GLASS_W / 2), (GLASS_H - top + kick) / 2, 0), mat=glass)
    bar = []
    length = GLASS_W - 2 * stile - 0.08
    for face, z in (("Front", 1), ("Back", -1)):
        bar.append(kit.box("PushBar" + face, (length, 0.036, 0.036), at=(x(GLASS_W / 2), 1.05, z * 0.085), mat=steel, bevel=0.008))
        for i, along in enumerate((GLASS_W / 2 - length / 2 + 0.04, GLASS_W / 2 + length / 2 - 0.04)):
            bar.append(kit.box("Standoff%s%d" % (face, i), (0.025, 0.025, 0.06), at=(x(along), 1.05, z * 0.055), mat=steel))
        # The plate by the lock stile, where the hand pushes.
        bar.append(kit.box("Plate" + face, (0.09, 0.3, 0.004), at=(x(GLASS_W - stile - 0.05), 1.3, z * (GLASS_T / 2 + 0.002)), mat=steel))
    kit.join(bar, "PushBars")
    kit.export_glb("Models/doors/glass_door_%s.glb" % side)


# --- the phone booth --------------------------------------------------------------------------

BOOTH_W, BOOTH_H = 1.0, 2.3


def booth_materials():
    return {
        # Plaster's fine grain under the tint reads as old gloss paint; the green metal texture
        # under red came out blotched like blood.
        "paint": kit.material("BoothPaint", texture="plaster.png", color="#c42418", roughness=0.45),
        "glass": kit.material("BoothGlass", color="#98b0b8", alpha=0.25, roughness=0.1, double_sided=True, cast_shadow=False),
        "sign": kit.material("BoothSign", color="#f4ecd0", emissive="#ffe8b0", emissive_strength=1.6, cast_shadow=False),
        "letters": kit.material("BoothLetters", color="#201816", roughness=0.6, cast_shadow=False),
        "concrete": kit.material("BoothFloor", texture="concrete.png", color="#8a8680", roughness=0.9),
        "steel": kit.material("PhoneSteel", texture="paintedMetal.png", color="#8c9094", roughness=0.35, metallic=0.8),
        "black": kit.material("PhoneBlack", color="#161618", roughness=0.4),
        "chrome": kit.material("PhoneChrome", color="#d0d0d0", roughness=0.2, metallic=1.0),
    }


def glazed_side(name, axis, fixed, m, pieces, panes):
    """A side of small panes between glazing bars, from y 0.5 to 2.1, along `axis` at `fixed`."""
    half = BOOTH_W / 2 - 0.04
    y0, y1 = 0.5, 2.1

    def place(piece, along, y, size_along, size_y, thick, mat):
        if axis == "x":
            return kit.box(piece, (size_along, size_y, thick), at=(along, y, fixed), mat=mat)
        return kit.box(piece, (thick, size_y, size_along), at=(fixed, y, along), mat=mat)

    pieces.append(place(name + "Kick", 0, 0.25, 2 * half, 0.5, 0.04, m["paint"]))
    pieces.append(place(name + "Head", 0, 2.15, 2 * half, 0.1, 0.04, m["paint"]))
    for i in range(1, 6):
        y = y0 + (y1 - y0) * i / 6
        pieces.append(place("%sBar%d" % (name, i), 0, y, 2 * half, 0.035, 0.03, m["paint"]))
    for along in (-half / 3, half / 3):
        pieces.append(place("%sUpright%d" % (name, len(pieces)), along, (y0 + y1) / 2, 0.035, y1 - y0, 0.03, m["paint"]))
    panes.append(place(name + "Glass", 0, (y0 + y1) / 2, 2 * half, y1 - y0, 0.01, m["glass"]))


def sign_letters(text, at, turn, size, mat):
    """Lettering as a flat mesh facing the game's +z before `turn` (degrees about y)."""
    curve = bpy.data.curves.new("SignText", type="FONT")
    curve.body = text
    curve.font = bpy.data.fonts.load(SIGN_FONT, check_existing=True)
    curve.size = size
    curve.align_x = "CENTER"
    curve.align_y = "CENTER"
    # Flat and coarse: the letters are read from a few metres under the lamp, not up close.
    curve.resolution_u = 2
    holder = bpy.data.objects.new("SignText", curve)
    bpy.context.scene.collection.objects.link(holder)
    depsgraph = bpy.context.evaluated_depsgraph_get()
    mesh = bpy.data.meshes.new_from_object(holder.evaluated_get(depsgraph))
    bpy.data.objects.remove(holder)
    bpy.data.curves.remove(curve)
    mesh.materials.clear()
    mesh.materials.append(mat)
    obj = bpy.data.objects.new("Letters", mesh)
    bpy.context.scene.collection.objects.link(obj)
    obj.location = kit.game(*at)
    # Upright, facing +z of the game, then turned about the up axis.
    obj.rotation_euler = (math.radians(90), 0, math.radians(turn))
    return obj


def phone_booth():
    kit.reset()
    m = booth_materials()
    half = BOOTH_W / 2
    frame = []
    panes = []
    for name, px, pz in (("PostFL", -1, 1), ("PostFR", 1, 1), ("PostBL", -1, -1), ("PostBR", 1, -1)):
        frame.append(kit.box(name, (0.08, BOOTH_H, 0.08), at=(px * (half - 0.02), BOOTH_H / 2, pz * (half - 0.02)), mat=m["paint"], bevel=0.01))
    frame.append(kit.box("Plinth", (BOOTH_W + 0.08, 0.08, BOOTH_W + 0.08), at=(0, 0.04, 0), mat=m["paint"], bevel=0.01))
    frame.append(kit.box("Roof", (BOOTH_W + 0.1, 0.06, BOOTH_W + 0.1), at=(0, 2.47, 0), mat=m["paint"], bevel=0.01))
    frame.append(kit.box("Crown", (BOOTH_W - 0.1, 0.1, BOOTH_W - 0.1), at=(0, 2.55, 0), mat=m["paint"], bevel=0.03))
    frame.append(kit.box("CrownTop", (BOOTH_W - 0.35, 0.06, BOOTH_W - 0.35), at=(0, 2.63, 0), mat=m["paint"], bevel=0.02))
    frame.append(kit.box("Cornice", (BOOTH_W + 0.04, 0.05, BOOTH_W + 0.04), at=(0, 2.325, 0), mat=m["paint"]))
    # The back wall: solid below, a panel of glass above the phone.
    frame.append(kit.box("PanelBack", (BOOTH_W - 0.08, 2.0, 0.03), at=(0, 1.15, -(half - 0.02)), mat=m["paint"]))
    glazed_side("Left", "z", -(half - 0.02), m, frame, panes)
    glazed_side("Right", "z", half - 0.02, m, frame, panes)
    kit.join(frame, "Frame")
    kit.join(panes, "Glass")
    # The lit sign band under the roof, with the word on all four sides.
    kit.box("Sign", (BOOTH_W + 0.02, 0.16, BOOTH_W + 0.02), at=(0, 2.22, 0), mat=m["sign"])
    letters = []
    for turn in (0, 90, 180, 270):
        rad = math.radians(turn)
        out = half + 0.012
        letters.append(sign_letters("电话", (math.sin(rad) * out, 2.215, math.cos(rad) * out), turn, 0.13, m["letters"]))
    kit.join(letters, "SignLetters")
    kit.box("Floor", (BOOTH_W - 0.08, 0.05, BOOTH_W - 0.08), at=(0, 0.085, 0), mat=m["concrete"])
    phone(m)
    kit.export_glb("Models/doors/phone_booth.glb")


def phone(m):
    """The coin phone on the back wall under the booth's marker `Phone` (0, 1.3, -0.4). Its
    cradle is at x 0, where the handset hangs at (0, 1.35, -0.3): the handset is its own model,
    so the story can lift it off."""
    wall = -(BOOTH_W / 2 - 0.035)
    front = wall + 0.09
    body = [
        kit.box("Case", (0.26, 0.4, 0.09), at=(0.06, 1.32, wall + 0.045), mat=m["steel"], bevel=0.012),
        kit.box("Hood", (0.28, 0.05, 0.12), at=(0.06, 1.545, wall + 0.06), mat=m["steel"], bevel=0.01),
        kit.box("Shelf", (0.5, 0.03, 0.2), at=(0.03, 0.98, wall + 0.1), mat=m["steel"], bevel=0.006),
        kit.box("ShelfStrut", (0.04, 0.12, 0.14), at=(0.03, 0.91, wall + 0.07), mat=m["steel"]),
    ]
    kit.join(body, "PhoneCase")
    parts = [
        kit.box("Keypad", (0.09, 0.12, 0.01), at=(0.125, 1.3, front + 0.004), mat=m["black"]),
        kit.box("Display", (0.1, 0.035, 0.01), at=(0.125, 1.42, front + 0.004), mat=m["black"]),
        kit.box("CoinSlot", (0.012, 0.05, 0.01), at=(0.17, 1.48, front + 0.004), mat=m["black"]),
        kit.box("ReturnFlap", (0.06, 0.04, 0.012), at=(0.125, 1.17, front + 0.004), mat=m["black"]),
        # The cradle the handset hangs on, with the hook its earpiece rests in.
        kit.box("Cradle", (0.06, 0.3, 0.05), at=(0, 1.34, front + 0.025), mat=m["black"], bevel=0.008),
        kit.box("Hook", (0.04, 0.02, 0.05), at=(0, 1.49, front + 0.05), mat=m["chrome"]),
    ]
    for row in range(4):
        for col in range(3):
            parts.append(
                kit.box("Key%d%d" % (row, col), (0.018, 0.016, 0.008), at=(0.1 + col * 0.025, 1.34 - row * 0.026, front + 0.01), mat=m["chrome"])
            )
    kit.join(parts, "PhoneFront")


def booth_door():
    """The booth's door leaf from its hinge (x 0..0.86), glazed in small panes like the sides."""
    kit.reset()
    m = booth_materials()
    width, height = 0.86, 2.2
    frame = [
        kit.box("StileHinge", (0.08, height, 0.05), at=(0.04, height / 2 + 0.02, 0), mat=m["paint"], bevel=0.006),
        kit.box("StileLock", (0.08, height, 0.05), at=(width - 0.04, height / 2 + 0.02, 0), mat=m["paint"], bevel=0.006),
        kit.box("RailTop", (width - 0.16, 0.08, 0.05), at=(width / 2, height - 0.02, 0), mat=m["paint"]),
        kit.box("Kick", (width - 0.16, 0.5, 0.05), at=(width / 2, 0.3, 0), mat=m["paint"]),
    ]
    y0, y1 = 0.55, height - 0.06
    for i in range(1, 6):
        frame.append(kit.box("Bar%d" % i, (width - 0.16, 0.035, 0.035), at=(width / 2, y0 + (y1 - y0) * i / 6, 0), mat=m["paint"]))
    for i, along in enumerate((0.08 + (width - 0.16) / 3, 0.08 + 2 * (width - 0.16) / 3)):
        frame.append(kit.box("Upright%d" % i, (0.035, y1 - y0, 0.035), at=(along, (y0 + y1) / 2, 0), mat=m["paint"]))
    kit.join(frame, "Frame")
    kit.box("Glass", (width - 0.16, y1 - y0, 0.01), at=(width / 2, (y0 + y1) / 2, 0), mat=m["glass"])
    handle = [
        kit.box("HandleOut", (0.03, 0.32, 0.03), at=(width - 0.07, 1.1, 0.06), mat=m["black"], bevel=0.008),
        kit.box("HandleTop", (0.03, 0.03, 0.04), at=(width - 0.07, 1.24, 0.035), mat=m["black"]),
        kit.box("HandleLow", (0.03, 0.03, 0.04), at=(width - 0.07, 0.96, 0.035), mat=m["black"]),
        kit.box("HandleIn", (0.025, 0.2, 0.025), at=(width - 0.07, 1.1, -0.045), mat=m["black"]),
    ]
    kit.join(handle, "Handle")
    kit.export_glb("Models/doors/phone_booth_door.glb")


def receiver():
    """The handset, upright as it hangs on the cradle: earpiece at the top, mouthpiece below."""
    kit.reset()
    black = kit.material("PhoneBlack", color="#161618", roughness=0.4)
    pieces = [
        kit.box("Grip", (0.045, 0.16, 0.035), at=(0, 0, 0), mat=black, bevel=0.01),
        kit.box("Earpiece", (0.065, 0.05, 0.06), at=(0, 0.095, 0.012), mat=black, bevel=0.015),
        kit.box("Mouthpiece", (0.065, 0.05, 0.06), at=(0, -0.095, 0.012), mat=black, bevel=0.015),
    ]
    kit.join(pieces, "Handset")
    kit.export_glb("Models/doors/phone_receiver.glb")


def main():
    house_door()
    glass_leaf("right")
    glass_leaf("left")
    phone_booth()
    booth_door()
    receiver()


if __name__ == "__main__":
    main()
