"""The player's car: a small deep-red hatchback, in three models the car's scene puts together.

    blender -b --factory-startup --python tools/models/car.py

writes
- Models/car_body.glb: the outside shell (rounded panels, glass, bumpers, lamps, number plates,
  mirrors, door seams and handles), merged per material, and the smashed windscreen
  `glassSmash` on its own so it can be shown;
- Models/car_wheel.glb: one wheel (tyre and a dished rim with slots that show it turning),
  instanced four times and turned round for the right-hand side;
- Models/car_interior.glb: the cabin seen from the driver's seat: dashboard with lit dials,
  seats, door panels, roof lining, pillars, mirrors and the bonnet through the windscreen, merged;
  and, as their own nodes, the steering wheel `Wheel` (it turns about its own z axis), the
  headlight lamps `glow` and `glow2`, the windows `Windows` with the dish's `Splat`, and the three
  objects the driver uses (`Car_Headlight|Text`, `Car_Radio|Text`, `Car_DoorOut|Text`) as box
  colliders on the cabin's own layer 16.

The car's frame: nose towards +z, +x on its left; the road lies 0.3 m above the origin; the
driver sits on the right (-x) with the eye at (-0.15, 1.55, 0.15).
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402
import car_shapes as shapes  # noqa: E402
import car_cabin  # noqa: E402

FRONT_AXLE = 1.28
REAR_AXLE = -1.22
ARCH_Y = 0.64
ARCH_RADIUS = 0.42
SILL = 0.52


def paint():
    return kit.material("CarPaint", color="#7a1712", roughness=0.32)


def body_materials():
    return dict(
        paint=paint(),
        glass=kit.material("CarGlass", color="#0d1218", roughness=0.05, alpha=0.82),
        trim=kit.material("CarTrim", color="#141414", roughness=0.7),
        chrome=kit.material("CarChrome", color="#b9b9b6", roughness=0.22),
        well=kit.material("CarWheelWell", color="#060606", roughness=1.0, cast_shadow=False),
        head=kit.material("CarHeadlampGlass", color="#f4efdc", roughness=0.1, emissive="#fff0c8", emissive_strength=0.5),
        tail=kit.material("CarTailLampGlass", color="#5c0606", roughness=0.15, emissive="#ff1c0a", emissive_strength=1.4),
        amber=kit.material("CarIndicatorGlass", color="#a5580c", roughness=0.15, emissive="#ff8a1c", emissive_strength=0.3),
        plate=kit.material("CarPlate", color="#ece8d6", roughness=0.5),
        smash=kit.material("CarGlassSmash", color="#d8dcd2", roughness=0.9, alpha=0.55, double_sided=True),
    )


def sill_height(z):
    """The bottom edge of the body, curving up over the two wheels."""
    for axle in (FRONT_AXLE, REAR_AXLE):
        dz = z - axle
        if abs(dz) <= ARCH_RADIUS:
            return ARCH_Y + math.sqrt(ARCH_RADIUS * ARCH_RADIUS - dz * dz)
    return SILL


def lower_body(mats, parent):
    # (z, half width, belt line): the bonnet slopes down to the nose, the tail is cut square.
    stations = [(-1.87, 0.75, 1.09), (-1.81, 0.81, 1.14), (-1.66, 0.83, 1.15), (1.05, 0.83, 1.17),
                (1.45, 0.82, 1.11), (1.78, 0.79, 1.04), (1.95, 0.72, 0.97)]
    zs = sorted({s[0] for s in stations} | {a + ARCH_RADIUS * math.cos(math.pi * i / 8) for a in (FRONT_AXLE, REAR_AXLE) for i in range(9)}
                | {a + d for a in (FRONT_AXLE, REAR_AXLE) for d in (-ARCH_RADIUS - 0.02, ARCH_RADIUS + 0.02)})
    zs = [z for z in zs if -1.87 <= z <= 1.95]
    rings = []
    for z in zs:
        w, belt = _interpolate(stations, z)
        bottom = sill_height(z)
        if z < -1.8 or z > 1.75:
            bottom = max(bottom, 0.58)
        rings.append((z, shapes.rounded_section(w, bottom, belt)))
    shapes.loft("BodyLower", rings, mats["paint"], parent)
    # The dark wheel wells and floor pan behind the arches, so nothing shows through under the car.
    kit.box("WheelWells", (1.36, 0.5, 3.5), at=(0, 0.8, 0.03), mat=mats["well"], parent=parent)


def _interpolate(stations, z):
    for (z0, w0, b0), (z1, w1, b1) in zip(stations, stations[1:]):
        if z0 <= z <= z1:
            t = (z - z0) / (z1 - z0)
            return w0 + (w1 - w0) * t, b0 + (b1 - b0) * t
    return stations[-1][1], stations[-1][2]


def greenhouse(mats, parent):
    # Glass all round: the rear hatch leans back, the windscreen runs from the bonnet to the roof.
    def section(wb, yb, wt, yt):
        return [(wb, yb), (wt, yt), (-wt, yt), (-wb, yb)]

    rings = [(-1.80, section(0.76, 1.13, 0.64, 1.42)), (-1.60, section(0.78, 1.14, 0.66, 1.68)),
             (-1.45, section(0.79, 1.14, 0.67, 1.70)), (0.46, section(0.81, 1.16, 0.67, 1.72)),
             (1.05, section(0.82, 1.17, 0.78, 1.19))]
    shapes.loft("Greenhouse", rings, mats["glass"], parent, smooth_angle=0.0)
    roof = [(-1.48, [(0.68, 1.69), (0.65, 1.745), (-0.65, 1.745), (-0.68, 1.69)]),
            (-1.40, [(0.69, 1.69), (0.66, 1.75), (-0.66, 1.75), (-0.69, 1.69)]),
            (0.42, [(0.69, 1.71), (0.66, 1.765), (-0.66, 1.765), (-0.69, 1.71)]),
            (0.50, [(0.69, 1.71), (0.65, 1.75), (-0.65, 1.75), (-0.69, 1.71)])]
    shapes.loft("Roof", roof, mats["paint"], parent, smooth_angle=50.0)
    for side, x in (("L", 1), ("R", -1)):
        shapes.strut("PillarA" + side, (x * 0.825, 1.16, 1.05), (x * 0.685, 1.73, 0.45), 0.07, 0.05, mats["paint"], parent)
        shapes.strut("PillarB" + side, (x * 0.805, 1.15, -0.32), (x * 0.685, 1.72, -0.32), 0.08, 0.05, mats["trim"], parent)
        shapes.strut("PillarC" + side, (x * 0.795, 1.15, -1.40), (x * 0.68, 1.71, -1.30), 0.34, 0.05, mats["paint"], parent)
        shapes.strut("PillarD" + side, (x * 0.77, 1.13, -1.79), (x * 0.665, 1.69, -1.55), 0.08, 0.05, mats["paint"], parent)
        shapes.strut("BeltTrim" + side, (x * 0.825, 1.165, 1.03), (x * 0.80, 1.145, -1.78), 0.025, 0.03, mats["trim"], parent)


def front_and_rear(mats, parent):
    kit.box("BumperF", (1.64, 0.2, 0.18), at=(0, 0.66, 1.94), mat=mats["trim"], parent=parent, bevel=0.05)
    kit.box("BumperR", (1.64, 0.2, 0.18), at=(0, 0.66, -1.89), mat=mats["trim"], parent=parent, bevel=0.05)
    kit.box("Grille", (0.66, 0.14, 0.04), at=(0, 0.86, 1.93), mat=mats["trim"], parent=parent, bevel=0.015)
    for i in range(3):
        kit.box("GrilleBar%d" % i, (0.6, 0.012, 0.02), at=(0, 0.82 + 0.04 * i, 1.952), mat=mats["chrome"], parent=parent)
    for side, x in (("L", 1), ("R", -1)):
        kit.box("Headlamp" + side, (0.34, 0.14, 0.05), at=(x * 0.55, 0.90, 1.92), mat=mats["head"], parent=parent, bevel=0.03)
        kit.box("Indicator" + side, (0.08, 0.06, 0.04), at=(x * 0.76, 0.90, 1.885), mat=mats["amber"], parent=parent, bevel=0.01)
        kit.box("TailLamp" + side, (0.16, 0.26, 0.05), at=(x * 0.67, 0.98, -1.865), mat=mats["tail"], parent=parent, bevel=0.02)
        kit.box("Mirror" + side, (0.17, 0.10, 0.08), at=(x * 0.93, 1.22, 0.92), mat=mats["paint"], parent=parent, bevel=0.025)
        kit.box("MirrorGlass" + side, (0.13, 0.07, 0.01), at=(x * 0.94, 1.22, 0.877), mat=mats["chrome"], parent=parent)
        for z in (1.0, -0.34):
            kit.box("DoorSeam%s%d" % (side, int(z * 100)), (0.012, 0.58, 0.012), at=(x * 0.832, 0.86, z), mat=mats["trim"], parent=parent)
        kit.box("DoorHandle" + side, (0.02, 0.035, 0.15), at=(x * 0.835, 1.06, -0.12), mat=mats["chrome"], parent=parent)
        kit.box("Sill" + side, (0.04, 0.06, 1.64), at=(x * 0.80, 0.55, -0.03), mat=mats["trim"], parent=parent)
    kit.box("HatchHandle", (0.22, 0.03, 0.02), at=(0, 1.06, -1.875), mat=mats["chrome"], parent=parent)
    kit.cylinder("Exhaust", 0.035, 0.2, at=(0.45, 0.55, -1.9), mat=mats["trim"], parent=parent)
    number_plate("PlateF", 1.985, 0.68, mats, parent)
    number_plate("PlateR", -1.985, 0.82, mats, parent)


def number_plate(name, z, y, mats, parent):
    out = 1 if z > 0 else -1
    kit.box(name, (0.5, 0.11, 0.012), at=(0, y, z), mat=mats["plate"], parent=parent)
    # The registration in dark raised characters: blocks of three and four.
    for i, x in enumerate((-0.19, -0.15, -0.11, -0.03, 0.01, 0.05, 0.09)):
        kit.box("%sChar%d" % (name, i), (0.028, 0.06, 0.004), at=(x * out, y, z + out * 0.007), mat=mats["trim"], parent=parent)


def glass_smash(mats, root):
    """The windscreen after the dish: a milky film and cracks running out from the impact."""
    smash = shapes.group("glassSmash", parent=root)
    base, top = (0.0, 1.17, 1.05), (0.0, 1.72, 0.46)

    def on_screen(u, v, lift=0.012):
        # u across (-1..1), v up the glass (0..1), just outside it.
        half = 0.80 - 0.10 * v
        x = u * half
        y = base[1] + (top[1] - base[1]) * v + lift * 0.8
        z = base[2] + (top[2] - base[2]) * v + lift * 0.6
        return (x, y, z)

    film = [(on_screen(-0.95, 0.03), on_screen(0.95, 0.03), on_screen(0.9, 0.97), on_screen(-0.9, 0.97))]
    parts = [kit.polygon_mesh("SmashFilm", list(film[0]), [(0, 1, 2, 3)], mat=mats["smash"], parent=smash)]
    centre = (0.18, 0.45)
    for i in range(11):
        a = 2 * math.pi * i / 11 + 0.3 * math.sin(i * 2.1)
        reach = 0.55 + 0.25 * ((i * 7) % 5) / 4
        end = (centre[0] + math.cos(a) * reach, centre[1] + math.sin(a) * reach * 0.9)
        end = (max(-0.95, min(0.95, end[0])), max(0.03, min(0.97, end[1])))
        parts.append(shapes.strut("Crack%d" % i, on_screen(*centre, lift=0.02), on_screen(*end, lift=0.02), 0.006, 0.004,
                                  mats["plate"], smash))
    kit.join(parts, "Cracks")
    return smash


def build_body():
    kit.reset()
    mats = body_materials()
    shell = kit.mark_static(shapes.group("Shell"))
    lower_body(mats, shell)
    greenhouse(mats, shell)
    front_and_rear(mats, shell)
    glass_smash(mats, None)
    kit.export_glb("Models/car_body.glb")


def build_wheel():
    kit.reset()
    rubber = kit.material("CarTyre", color="#111111", roughness=0.95)
    steel = kit.material("CarRim", color="#a9aaa8", roughness=0.3)
    root = kit.mark_static(shapes.group("Rolling"))
    # The tyre's section from the inner bead round the tread to the outer bead.
    tyre = [(0.2, -0.1), (0.29, -0.106), (0.322, -0.085), (0.332, -0.03), (0.332, 0.03), (0.322, 0.085),
            (0.29, 0.106), (0.2, 0.1)]
    shapes.revolve("Tyre", tyre, rubber, root, sides=20)
    # The rim: a shallow dish out to the bead, a raised centre and its nut.
    rim = [(0.0, 0.085), (0.05, 0.085), (0.07, 0.075), (0.14, 0.07), (0.19, 0.08), (0.205, 0.095),
           (0.2, 0.1)]
    shapes.revolve("Rim", rim, steel, root, sides=20)
    for i in range(5):
        a = 2 * math.pi * i / 5
        slot = kit.box("Slot%d" % i, (0.006, 0.07, 0.035), at=(0.078, 0.11 * math.cos(a), 0.11 * math.sin(a)), mat=rubber, parent=root)
        slot.rotation_euler = (a, 0.0, 0.0)
    kit.export_glb("Models/car_wheel.glb")


def build_interior():
    kit.reset()
    car_cabin.build(paint())
    kit.export_glb("Models/car_interior.glb")


build_body()
build_wheel()
build_interior()
