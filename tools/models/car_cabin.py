"""The car's cabin, seen from the driver's seat (eye at (-0.15, 1.55, 0.15), looking towards +z).

Fixed trim is merged per material under `Trim`; what moves, hides or is used stays apart: the
steering wheel `Wheel`, the headlight lamps `glow` and `glow2`, the windows `Windows` with the
dish's `Splat`, and the objects `Car_Headlight|Text`, `Car_Radio|Text` and `Car_DoorOut|Text`.
"""

import math

import kit
import car_shapes as shapes

CABIN_LAYER = 16
WINDSCREEN_BASE = (1.17, 1.05)  # (y, z)
WINDSCREEN_TOP = (1.72, 0.46)


def materials(paint):
    return dict(
        paint=paint,
        dash=kit.material("CabinDash", color="#1c1c1f", roughness=0.8),
        fabric=kit.material("CabinFabric", texture="carpet.png", color="#7a6a58", roughness=0.95),
        floor=kit.material("CabinFloor", texture="carpet.png", color="#3c3a38", roughness=1.0),
        lining=kit.material("CabinLining", color="#8a8376", roughness=1.0),
        panel=kit.material("CabinPanel", color="#2a2522", roughness=0.9),
        chrome=kit.material("CabinChrome", color="#b3b3b0", roughness=0.25),
        mirror=kit.material("CabinMirror", color="#2c3034", roughness=0.05),
        dial=kit.material("CabinDialFace", color="#08140f", roughness=0.6, emissive="#12583a", emissive_strength=0.7,
                          double_sided=True),
        marks=kit.material("CabinDialMarks", color="#9fe6c0", emissive="#7dffc0", emissive_strength=1.6,
                           unshaded=True, cast_shadow=False),
        needle=kit.material("CabinDialNeedle", color="#ff7a1a", emissive="#ff7a1a", emissive_strength=2.0,
                            unshaded=True, cast_shadow=False),
        display=kit.material("CabinRadioDisplay", color="#ff9a30", emissive="#ff9a30", emissive_strength=1.2,
                             unshaded=True, cast_shadow=False),
        lampGreen=kit.material("CabinLampGreen", color="#4dff70", emissive="#4dff70", emissive_strength=3.0,
                               unshaded=True, cast_shadow=False),
        lampBlue=kit.material("CabinLampBlue", color="#4d9aff", emissive="#4d9aff", emissive_strength=3.0,
                              unshaded=True, cast_shadow=False),
        glass=kit.material("CabinGlass", color="#0d1218", roughness=0.05, alpha=0.12, cast_shadow=False),
        sauce=kit.material("CabinSplatSauce", color="#9a4414", roughness=0.4, alpha=0.94, cast_shadow=False, double_sided=True,
                            emissive="#6a2a0a", emissive_strength=0.5),
        noodle=kit.material("CabinSplatNoodle", color="#e0bd6e", roughness=0.6, cast_shadow=False, double_sided=True),
    )


def on_windscreen(u, v, lift):
    """A point on the windscreen: u across (-1..1), v up it (0..1), `lift` out of the glass."""
    half = 0.80 - 0.10 * v
    y = WINDSCREEN_BASE[0] + (WINDSCREEN_TOP[0] - WINDSCREEN_BASE[0]) * v + lift * 0.8
    z = WINDSCREEN_BASE[1] + (WINDSCREEN_TOP[1] - WINDSCREEN_BASE[1]) * v + lift * 0.6
    return (u * half, y, z)


def trim(m, root):
    t = kit.mark_static(shapes.group("Trim", parent=root))
    kit.box("Floor", (1.52, 0.04, 3.2), at=(0, 0.57, -0.1), mat=m["floor"], parent=t)
    kit.box("RoofLining", (1.38, 0.03, 1.96), at=(0, 1.69, -0.51), mat=m["lining"], parent=t, bevel=0.01)
    # The dashboard: a padded top under the windscreen, the cowl over the dials and the centre stack.
    kit.box("Dashboard", (1.54, 0.17, 0.44), at=(0, 1.095, 0.93), mat=m["dash"], parent=t, bevel=0.06)
    kit.box("DashLower", (1.5, 0.4, 0.3), at=(0, 0.82, 0.95), mat=m["dash"], parent=t, bevel=0.04)
    kit.box("Cowl", (0.46, 0.07, 0.14), at=(-0.15, 1.205, 0.76), mat=m["dash"], parent=t, bevel=0.03)
    kit.box("ClusterFace", (0.42, 0.1, 0.02), at=(-0.15, 1.14, 0.715), mat=m["dash"], parent=t)
    kit.box("Console", (0.28, 0.32, 0.8), at=(0.12, 0.74, 0.38), mat=m["dash"], parent=t, bevel=0.03)
    kit.box("GearLever", (0.03, 0.16, 0.03), at=(0.12, 0.97, 0.32), mat=m["chrome"], parent=t)
    kit.box("GearKnob", (0.06, 0.05, 0.06), at=(0.12, 1.06, 0.32), mat=m["dash"], parent=t, bevel=0.02)
    dials(m, t)
    seats(m, t)
    doors_and_pillars(m, t)
    # What the driver sees of the outside: the bonnet through the windscreen, the door mirrors.
    bonnet = [(z, [(0.78 - 0.04 * (z - 0.8), y - 0.05), (0.76 - 0.04 * (z - 0.8), y), (-0.76 + 0.04 * (z - 0.8), y),
                   (-0.78 + 0.04 * (z - 0.8), y - 0.05)]) for z, y in ((1.05, 1.17), (1.45, 1.11), (1.78, 1.04), (1.93, 0.98))]
    shapes.loft("BonnetView", bonnet, m["paint"], t, smooth_angle=50.0)
    for side, x in (("L", 1), ("R", -1)):
        kit.box("MirrorView" + side, (0.17, 0.10, 0.08), at=(x * 0.93, 1.22, 0.92), mat=m["paint"], parent=t, bevel=0.025)
        kit.box("MirrorViewGlass" + side, (0.13, 0.07, 0.01), at=(x * 0.93, 1.22, 0.877), mat=m["chrome"], parent=t)
    kit.box("MirrorInside", (0.2, 0.06, 0.02), at=(0.02, 1.655, 0.6), mat=m["dash"], parent=t, bevel=0.01)
    kit.box("MirrorInsideGlass", (0.18, 0.045, 0.005), at=(0.02, 1.655, 0.588), mat=m["mirror"], parent=t)
    shapes.strut("MirrorStalk", (0.02, 1.68, 0.6), (0.02, 1.70, 0.55), 0.02, 0.02, m["dash"], t)


def dials(m, parent):
    for i, x in enumerate((-0.25, -0.05)):
        at = (x, 1.14, 0.703)
        shapes.revolve("Dial%d" % i, [(0.0, 0.0), (0.048, 0.0)], m["dial"], parent, at=at, sides=20, axis="z")
        shapes.torus("DialRing%d" % i, 0.044, 0.0025, m["marks"], parent, at=(at[0], at[1], at[2] - 0.002), sides=20, tube_sides=4)
        angle = math.radians(140 - 70 * i)
        tip = (at[0] - math.cos(angle) * 0.04, at[1] + math.sin(angle) * 0.04, at[2] - 0.004)
        shapes.strut("Needle%d" % i, (at[0], at[1], at[2] - 0.004), tip, 0.004, 0.002, m["needle"], parent)


def seat(name, x, z, m, parent):
    kit.box(name + "Cushion", (0.48, 0.13, 0.5), at=(x, 0.8, z), mat=m["fabric"], parent=parent, bevel=0.04)
    back = kit.box(name + "Back", (0.48, 0.62, 0.12), at=(x, 1.15, z - 0.3), mat=m["fabric"], parent=parent, bevel=0.04)
    shapes.tilt(back, -12)
    kit.box(name + "Headrest", (0.26, 0.16, 0.1), at=(x, 1.56, z - 0.38), mat=m["fabric"], parent=parent, bevel=0.03)


def seats(m, parent):
    seat("SeatDriver", -0.15, 0.2, m, parent)
    seat("SeatPassenger", 0.42, 0.2, m, parent)
    kit.box("RearSeat", (1.4, 0.14, 0.5), at=(0, 0.82, -1.0), mat=m["fabric"], parent=parent, bevel=0.04)
    back = kit.box("RearSeatBack", (1.4, 0.56, 0.12), at=(0, 1.13, -1.32), mat=m["fabric"], parent=parent, bevel=0.04)
    shapes.tilt(back, -10)
    kit.box("ParcelShelf", (1.4, 0.02, 0.4), at=(0, 1.13, -1.6), mat=m["panel"], parent=parent)


def doors_and_pillars(m, parent):
    for side, x in (("L", 1), ("R", -1)):
        kit.box("DoorPanel" + side, (0.05, 0.58, 1.32), at=(x * 0.775, 0.86, 0.34), mat=m["panel"], parent=parent, bevel=0.015)
        kit.box("RearPanel" + side, (0.05, 0.58, 1.4), at=(x * 0.775, 0.86, -1.02), mat=m["panel"], parent=parent, bevel=0.015)
        kit.box("Armrest" + side, (0.08, 0.05, 0.5), at=(x * 0.735, 0.98, 0.05), mat=m["dash"], parent=parent, bevel=0.015)
        kit.box("WindowSill" + side, (0.07, 0.03, 2.5), at=(x * 0.78, 1.155, -0.5), mat=m["dash"], parent=parent)
        shapes.strut("PillarA" + side, (x * 0.8, 1.17, 1.03), (x * 0.665, 1.71, 0.47), 0.07, 0.05, m["lining"], parent)
        shapes.strut("PillarB" + side, (x * 0.785, 1.16, -0.32), (x * 0.67, 1.7, -0.32), 0.09, 0.05, m["lining"], parent)
        shapes.strut("PillarC" + side, (x * 0.775, 1.15, -1.40), (x * 0.665, 1.7, -1.30), 0.34, 0.05, m["lining"], parent)
    # The windscreen's frame: the header under the roof and the scuttle along the dashboard.
    shapes.strut("Header", (-0.69, 1.69, 0.47), (0.69, 1.69, 0.47), 0.06, 0.05, m["lining"], parent)


def steering_wheel(m, root):
    """Its own node: the car turns it about its z axis; the tilt is the node's x rotation."""
    wheel = shapes.group("Wheel", parent=root, at=(-0.15, 1.1, 0.52))
    shapes.tilt(wheel, 25)
    parts = [shapes.torus("WheelRim", 0.17, 0.016, m["dash"], wheel, sides=24, tube_sides=8)]
    for i, a in enumerate((0, 180, 270)):
        r = math.radians(a)
        parts.append(shapes.strut("WheelSpoke%d" % i, (0, 0, 0.02), (0.16 * math.cos(r), 0.16 * math.sin(r), 0.0), 0.03, 0.012,
                                  m["dash"], wheel))
    parts.append(shapes.revolve("WheelHub", [(0.0, -0.01), (0.05, -0.008), (0.055, 0.02), (0.03, 0.05)], m["dash"], wheel,
                                sides=16, axis="z"))
    parts.append(shapes.revolve("WheelColumn", [(0.03, 0.04), (0.035, 0.34)], m["dash"], wheel, sides=10, axis="z"))
    kit.join(parts, "SteeringWheel")
    return wheel


def cabin_object(name, parts, m, root):
    """One object the driver uses: its meshes joined into one box collider on the cabin's layer."""
    obj = kit.join(parts, name)
    kit.collider(obj, kind="box", layer=CABIN_LAYER, mask=0, animatable=True)
    obj.parent = root
    return obj


def controls(m, root):
    # The headlight switch: a round knob in a bezel on the dash, right of the wheel.
    bezel = kit.box("HeadlightBezel", (0.1, 0.08, 0.02), at=(-0.45, 1.1, 0.712), mat=m["dash"], bevel=0.01)
    knob = shapes.revolve("HeadlightKnob", [(0.0, -0.045), (0.03, -0.045), (0.032, -0.01)], m["chrome"], None,
                          at=(-0.45, 1.1, 0.71), sides=14, axis="z")
    mark = kit.box("HeadlightMark", (0.006, 0.02, 0.004), at=(-0.45, 1.115, 0.664), mat=m["lampGreen"])
    cabin_object("Car_Headlight|Text", [bezel, knob, mark], m, root)
    # The radio in the centre stack, its display lit amber.
    face = kit.box("RadioFace", (0.26, 0.08, 0.03), at=(0.12, 0.96, 0.79), mat=m["dash"], bevel=0.008)
    display = kit.box("RadioDisplay", (0.1, 0.025, 0.004), at=(0.12, 0.97, 0.773), mat=m["display"])
    knobs = [shapes.revolve("RadioKnob%d" % i, [(0.0, -0.03), (0.015, -0.03), (0.016, 0.0)], m["chrome"], None,
                            at=(0.12 + dx, 0.955, 0.775), sides=10, axis="z") for i, dx in enumerate((-0.1, 0.1))]
    cabin_object("Car_Radio|Text", [face, display] + knobs, m, root)
    # The inside handle of the driver's door.
    recess = kit.box("HandleRecess", (0.02, 0.07, 0.2), at=(-0.745, 1.06, 0.3), mat=m["dash"], bevel=0.008)
    lever = kit.box("HandleLever", (0.025, 0.03, 0.15), at=(-0.735, 1.06, 0.3), mat=m["chrome"], bevel=0.006)
    cabin_object("Car_DoorOut|Text", [recess, lever], m, root)


def lamps(m, root):
    for name, x, mat in (("glow", -0.30, m["lampGreen"]), ("glow2", -0.0, m["lampBlue"])):
        shapes.revolve(name, [(0.0, 0.0), (0.009, 0.0), (0.009, 0.003)], mat, root, at=(x, 1.185, 0.704), sides=10, axis="z")


def windows(m, root):
    win = shapes.group("Windows", parent=root)
    corners = [on_windscreen(-0.97, 0.0, -0.01), on_windscreen(0.97, 0.0, -0.01), on_windscreen(0.97, 1.0, -0.01),
               on_windscreen(-0.97, 1.0, -0.01)]
    kit.polygon_mesh("WindscreenInside", corners, [(0, 1, 2, 3)], mat=m["glass"], parent=win)
    splat = shapes.group("Splat", parent=win)
    # The dish bursts against the glass: a spread of sauce and strands of noodles, in one mesh.
    parts = []
    for i, (u, v, r) in enumerate(((0.1, 0.45, 0.26), (-0.14, 0.56, 0.16), (0.34, 0.38, 0.13), (0.0, 0.24, 0.11),
                                   (0.22, 0.7, 0.1), (-0.32, 0.42, 0.09))):
        n = 11
        blob = []
        for k in range(n):
            a = 2 * math.pi * k / n
            rr = r * (0.7 + 0.3 * math.sin(3 * a + i) + 0.15 * math.cos(5 * a + 2 * i))
            blob.append(on_windscreen(u + rr * math.cos(a) / 0.8, v + rr * math.sin(a) / 0.9, -0.02 - 0.001 * i))
        parts.append(kit.polygon_mesh("Sauce%d" % i, blob, [tuple(range(n))], mat=m["sauce"], parent=splat))
    for i in range(9):
        a = 2 * math.pi * i / 9 + 0.4
        start = on_windscreen(0.1 + 0.05 * math.cos(a), 0.45 + 0.05 * math.sin(a), -0.03)
        end = on_windscreen(0.1 + 0.3 * math.cos(a + 0.3), 0.45 + 0.3 * math.sin(a + 0.3), -0.03)
        parts.append(shapes.strut("Noodle%d" % i, start, end, 0.008, 0.004, m["noodle"], splat))
    kit.join(parts, "Dish")


def build(paint):
    m = materials(paint)
    root = None
    trim(m, root)
    steering_wheel(m, root)
    controls(m, root)
    lamps(m, root)
    windows(m, root)
