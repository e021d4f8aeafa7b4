"""The game's humanoid figure: rigid low-poly parts hung under bone empties.

`build(look)` makes one figure in the open Blender scene, facing +Z in the game's axes (Blender's
-Y), its origin between the feet, and returns a `Body` with the proportions the animations need
(humanoid_motion.py). The bones are empties; the game's Skeleton3D finds them by name:

    Hips ─ Spine ─ Chest ─ Neck ─ Head (BaseHuman: the head, its surface 3 the face)
         │               └ UpperArmL/R ─ ForearmL/R ─ HandL/R (HandR/Knife/KnifeMesh)
         ├ ThighL/R ─ ShinL/R ─ FootL/R
         └ Footfalls   (where the character's step player hangs, five levels below it)

`look` is a dict: height, build (shoulders and chest), girth (depth), colours and the extras
that tell the characters apart (hair style, cap, glasses, beard, apron, coat, knife).
"""

import kit

HEAD_SURFACES = ("skin", "hair", "skinShade", "face")  # BaseHuman's material slots, in order


class Body:
    """Proportions of a built figure, in metres."""

    def __init__(self, height, hip_height, thigh, shin, ankle_height):
        self.height = height
        self.hip_height = hip_height
        self.thigh = thigh
        self.shin = shin
        self.ankle_height = ankle_height
        self.bone_paths = {}
        self.rest_rotation = {}
        self.step_player_path = "Hips/Footfalls/Steps"


def _materials(name, look):
    def mat(part, color, texture=None, **kw):
        return kit.material(f"{name}_{part}", texture=texture, color=color, **kw)

    cloth = "plaster.png"  # a light, fine grain that reads as weave under the lamps
    m = {
        "skin": mat("skin", look["skin"], roughness=0.7),
        "skinShade": mat("skinShade", look.get("skinShade", look["skin"]), roughness=0.8),
        "hair": mat("hair", look["hair"], roughness=0.9),
        "shirt": mat("shirt", look["shirt"], cloth),
        "trousers": mat("trousers", look["trousers"], cloth),
        "shoes": mat("shoes", look["shoes"], roughness=0.5),
        "dark": mat("dark", "#141210", roughness=0.6),
        "white": mat("white", "#e8e4da", roughness=0.6),
    }
    if look.get("face_texture"):
        m["face"] = mat("face", "#ffffff", look["face_texture"], roughness=0.75)
    else:
        m["face"] = mat("face", look["skin"], roughness=0.7)
    for extra in ("coat", "apron", "cap", "lenses"):
        if extra in look:
            m[extra] = mat(extra, look[extra], cloth if extra in ("coat", "apron", "cap") else None)
    return m


def _face_panel(name, width, height, depth, mat, parent, lift):
    """A quad over the front of the head, its UVs spanning the whole face picture."""
    x, z = width / 2.0, depth / 2.0 + 0.002
    verts = [(-x, lift, z), (x, lift, z), (x, lift + height, z), (-x, lift + height, z)]
    obj = kit.polygon_mesh(name, verts, [(0, 1, 2, 3)], mat=mat, parent=parent)
    uv = obj.data.uv_layers.active.data
    for loop, coords in zip(obj.data.loops, ((0, 0), (1, 0), (1, 1), (0, 1))):
        uv[loop.index].uv = coords
    return obj


def _head(look, m, head, size):
    w, h, d = size
    parts = [kit.box("Skull", (w, h, d), at=(0, 0, 0), mat=m["skin"], parent=head, base=True, bevel=0.012)]
    style = look.get("hair_style", "short")
    if style == "short":
        parts.append(kit.box("Hair", (w + 0.02, h * 0.28, d + 0.02), at=(0, h * 0.76, -0.005), mat=m["hair"],
                             parent=head, base=True, bevel=0.01))
    elif style == "bald":
        parts.append(kit.box("Hair", (w + 0.015, h * 0.3, d * 0.7), at=(0, h * 0.38, -d * 0.2), mat=m["hair"],
                             parent=head, base=True))
    elif style == "long":
        parts.append(kit.box("Hair", (w + 0.03, h * 0.95, d * 0.6), at=(0, h * 0.1, -d * 0.24), mat=m["hair"],
                             parent=head, base=True, bevel=0.01))
    parts.append(kit.box("Ears", (w + 0.03, h * 0.22, 0.05), at=(0, h * 0.4, 0), mat=m["skinShade"], parent=head,
                         base=True))
    lift = 0.0 if look.get("face_texture") else h * 0.05
    parts.append(_face_panel("Face", w, h if look.get("face_texture") else h * 0.7, d, m["face"], head, lift))
    if not look.get("face_texture"):
        parts += _features(look, m, head, w, h, d)
    return kit.join(parts, "BaseHuman")


def _features(look, m, head, w, h, d):
    """Eyes, brows, nose and mouth for a face without a picture."""
    front = d / 2.0 + 0.006
    eye_y = h * 0.55
    parts = []
    for side in (-1, 1):
        parts.append(kit.box(f"Eye{side}", (0.03, 0.018, 0.01), at=(side * w * 0.22, eye_y, front), mat=m["dark"],
                             parent=head))
        parts.append(kit.box(f"Brow{side}", (0.045, 0.012, 0.012), at=(side * w * 0.22, eye_y + 0.03, front),
                             mat=m["hair"], parent=head))
    parts.append(kit.box("Nose", (0.03, 0.05, 0.035), at=(0, eye_y - 0.045, front + 0.012), mat=m["skinShade"],
                         parent=head))
    parts.append(kit.box("Mouth", (0.06, 0.012, 0.01), at=(0, h * 0.22, front), mat=m["dark"], parent=head))
    if look.get("glasses"):
        for side in (-1, 1):
            parts.append(kit.box(f"Lens{side}", (0.05, 0.035, 0.008), at=(side * w * 0.22, eye_y, front + 0.01),
                                 mat=m["lenses"], parent=head))
        parts.append(kit.box("Bridge", (0.04, 0.008, 0.008), at=(0, eye_y + 0.01, front + 0.01), mat=m["dark"],
                             parent=head))
    if look.get("beard"):
        parts.append(kit.box("Beard", (w * 0.9, h * 0.34, 0.04), at=(0, -0.01, front - 0.01), mat=m["hair"],
                             parent=head, base=True, bevel=0.01))
    if look.get("cap"):
        parts.append(kit.box("Cap", (w + 0.03, 0.06, d + 0.03), at=(0, h * 0.9, 0), mat=m["cap"], parent=head,
                             base=True, bevel=0.01))
        parts.append(kit.box("Peak", (w * 0.9, 0.015, 0.07), at=(0, h * 0.9, d / 2.0 + 0.03), mat=m["cap"],
                             parent=head, base=True))
    return parts


def _knife(m, hand):
    knife = kit.empty("Knife", at=(0, -0.07, 0.02), parent=hand)
    blade = kit.box("KnifeBlade", (0.012, 0.03, 0.2), at=(0, 0, 0.14), parent=knife,
                    mat=kit.material("KnifeSteel", color="#c8ccd2", roughness=0.25, metallic=0.9))
    grip = kit.box("KnifeGrip", (0.025, 0.03, 0.1), at=(0, 0, 0.0), parent=knife, mat=m["dark"])
    kit.join([blade, grip], "KnifeMesh")
    return knife


def build(name, look):
    """Builds the figure `name` in the open scene; returns its Body."""
    m = _materials(name, look)
    H = look["height"]
    build_ = look.get("build", 1.0)
    girth = look.get("girth", 1.0)
    hip_y = 0.53 * H
    ankle = 0.065
    thigh = shin = (hip_y - ankle) / 2.0
    shoulder_y = 0.815 * H
    chest_y = hip_y + 0.06 + 0.45 * (shoulder_y - hip_y - 0.06)
    body = Body(H, hip_y, thigh, shin, ankle)
    torso_w, torso_d = 0.2 * H * build_, 0.11 * H * girth
    shoulder_x = torso_w / 2.0 + 0.03

    hips = kit.empty("Hips", at=(0, hip_y, 0))
    kit.box("Pelvis", (torso_w * 0.95, 0.16, torso_d * 0.95), at=(0, -0.08, 0), mat=m["trousers"], parent=hips,
            bevel=0.01)
    spine = kit.empty("Spine", at=(0, 0.06, 0), parent=hips)
    belly_h = chest_y - hip_y - 0.06
    # Down over the top of the pelvis, so no gap opens as the spine turns.
    kit.box("Belly", (torso_w * 0.92, belly_h + 0.08, torso_d * look.get("belly", 1.0)), at=(0, -0.08, 0),
            mat=m["shirt"], parent=spine, base=True, bevel=0.015)
    chest = kit.empty("Chest", at=(0, belly_h, 0), parent=spine)
    chest_h = shoulder_y - chest_y
    kit.box("Torso", (torso_w, chest_h, torso_d), at=(0, 0, 0), mat=m["shirt"], parent=chest, base=True, bevel=0.02)
    if "apron" in look:
        kit.box("Apron", (torso_w * 0.8, chest_h + belly_h + 0.25, 0.01), at=(0, -belly_h - 0.25, torso_d / 2 + 0.006),
                mat=m["apron"], parent=chest, base=True)
    if "coat" in look:
        kit.box("CoatTop", (torso_w + 0.04, chest_h + 0.02, torso_d + 0.04), at=(0, 0, 0), mat=m["coat"],
                parent=chest, base=True, bevel=0.02)
        kit.box("CoatSkirt", (torso_w + 0.06, 0.5, torso_d + 0.05), at=(0, -0.42, 0), mat=m["coat"], parent=hips,
                base=True, bevel=0.02)
    neck = kit.empty("Neck", at=(0, chest_h, 0), parent=chest)
    kit.cylinder("NeckPart", 0.045 * girth + 0.01, 0.08, at=(0, -0.01, 0), mat=m["skinShade"], parent=neck, sides=8)
    head = kit.empty("Head", at=(0, 0.06, 0), parent=neck)
    _head(look, m, head, (0.105 * H * 0.95, 0.13 * H, 0.12 * H))

    sleeve = m["coat"] if "coat" in look else m["shirt"]
    upper_len, fore_len = 0.175 * H, 0.15 * H
    for side, sign in (("L", 1), ("R", -1)):
        # The figure faces +Z, so its left is +X.
        upper = kit.empty("UpperArm" + side, at=(sign * shoulder_x, chest_h - 0.04, 0), parent=chest)
        kit.box("UpperArmPart" + side, (0.085 * build_, upper_len, 0.09), at=(0, -upper_len, 0), mat=sleeve,
                parent=upper, base=True, bevel=0.01)
        fore = kit.empty("Forearm" + side, at=(0, -upper_len, 0), parent=upper)
        kit.box("ForearmPart" + side, (0.075 * build_, fore_len, 0.08), at=(0, -fore_len, 0), mat=sleeve,
                parent=fore, base=True, bevel=0.01)
        hand = kit.empty("Hand" + side, at=(0, -fore_len, 0), parent=fore)
        kit.box("HandPart" + side, (0.06, 0.09, 0.085), at=(0, -0.09, 0), mat=m["skin"], parent=hand, base=True,
                bevel=0.01)
        if look.get("knife") and side == "R":
            _knife(m, hand)
        thigh_e = kit.empty("Thigh" + side, at=(sign * torso_w * 0.24, -0.02, 0), parent=hips)
        kit.box("ThighPart" + side, (0.11 * girth + 0.02, thigh, 0.12 * girth + 0.01), at=(0, -thigh, 0),
                mat=m["trousers"], parent=thigh_e, base=True, bevel=0.01)
        shin_e = kit.empty("Shin" + side, at=(0, -thigh, 0), parent=thigh_e)
        kit.box("ShinPart" + side, (0.095, shin, 0.1), at=(0, -shin, 0), mat=m["trousers"], parent=shin_e, base=True,
                bevel=0.01)
        foot = kit.empty("Foot" + side, at=(0, -shin, 0), parent=shin_e)
        kit.box("FootPart" + side, (0.1, ankle, 0.26), at=(0, -ankle, 0.06), mat=m["shoes"], parent=foot, base=True,
                bevel=0.01)
    kit.empty("Footfalls", at=(0, -hip_y, 0), parent=hips)
    body.bone_paths = _bone_paths()
    return body


def _bone_paths():
    paths = {"Hips": "Hips", "Spine": "Hips/Spine", "Chest": "Hips/Spine/Chest", "Neck": "Hips/Spine/Chest/Neck"}
    paths["Head"] = paths["Neck"] + "/Head"
    for side in "LR":
        paths["UpperArm" + side] = paths["Chest"] + "/UpperArm" + side
        paths["Forearm" + side] = paths["UpperArm" + side] + "/Forearm" + side
        paths["Thigh" + side] = "Hips/Thigh" + side
        paths["Shin" + side] = paths["Thigh" + side] + "/Shin" + side
        paths["Foot" + side] = paths["Shin" + side] + "/Foot" + side
    return paths
