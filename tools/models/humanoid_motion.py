"""Keyframes of the characters' animations, computed from a figure's proportions.

Pure Python (no Blender): `animations(body)` gives the animation data of a character's
AnimationPlayer as plain lists and dicts, ready for the scene file. Bones turn about their own
x axis (pitch, positive tips the bone's +Y towards +Z, the way the figure faces), z (roll) and
y (yaw); rotations are in degrees, as the engine's Node3D stores them.

The walk and the run place the feet by two-bone inverse kinematics: while a foot is on the
ground its ankle moves backwards under the hip at exactly the speed the character moves, so the
feet do not slide at the speeds the game drives them (1.8 m/s walking, 4.1 m/s running).
"""

import math

SAMPLES = 24  # keys per cycle of the walk and the run


def _round(values):
    return [round(v, 3) for v in values]


class Track:
    """Keys of one bone property: `path` is the bone's path from the model root."""

    def __init__(self, path, prop="rotation", interp="linear"):
        self.path = path
        self.prop = prop
        self.interp = interp
        self.keys = []

    def key(self, time, value):
        self.keys.append({"time": round(time, 4), "value": _round(value)})

    def data(self):
        return {"path": self.path + ":" + self.prop, "interp": self.interp, "keys": self.keys}


def two_bone(thigh, shin, forward, down):
    """Thigh and knee angles (degrees, engine pitch) that put the ankle `forward` and `down`
    metres from the hip, the knee bending forwards. A target out of reach is met at full
    stretch along its direction."""
    reach = thigh + shin - 1e-4
    dist = math.hypot(forward, down)
    if dist > reach:
        forward, down, dist = forward * reach / dist, down * reach / dist, reach
    dist = max(dist, abs(thigh - shin) + 1e-4)
    line = math.atan2(forward, down)  # angle of the hip-ankle line ahead of straight down
    at_hip = math.acos(max(-1.0, min(1.0, (thigh * thigh + dist * dist - shin * shin) / (2 * thigh * dist))))
    at_knee = math.acos(max(-1.0, min(1.0, (thigh * thigh + shin * shin - dist * dist) / (2 * thigh * shin))))
    thigh_pitch = -math.degrees(line + at_hip)  # forwards is negative pitch for a hanging bone
    knee_pitch = math.degrees(math.pi - at_knee)  # the shin folds back
    return thigh_pitch, knee_pitch


def _ease(t):
    return 0.5 - 0.5 * math.cos(math.pi * t)


def foot_path(phase, stance, half_stride, lift):
    """The ankle's offset (forward, up) from its place under the hip over a cycle: on the ground
    from +half_stride back to -half_stride during `stance` (share of the cycle, linear: the
    ground moves at the body's speed), then swung forward through the air."""
    if phase < stance:
        return half_stride - 2.0 * half_stride * phase / stance, 0.0
    t = (phase - stance) / (1.0 - stance)
    return -half_stride + 2.0 * half_stride * _ease(t), lift * math.sin(math.pi * t)


class Gait:
    def __init__(self, name, speed, period, stance, lift, crouch, bob, lean, arm_swing, elbow, toe_off):
        self.name = name
        self.speed = speed  # m/s
        self.period = period  # s per cycle (two steps)
        self.stance = stance  # share of the cycle a foot is on the ground
        self.lift = lift  # m the foot clears the ground in the swing
        self.crouch = crouch  # m the hip sits below standing height
        self.bob = bob  # m of up and down, lowest as a foot lands
        self.lean = lean  # degrees the chest leans into the motion
        self.arm_swing = arm_swing  # degrees
        self.elbow = elbow  # degrees the forearm is bent
        self.toe_off = toe_off  # m the heel rises as the foot leaves the ground


WALK = Gait("walk", 1.8, 0.8, 0.58, 0.09, 0.07, 0.025, 4.0, 22.0, 18.0, 0.05)
RUN = Gait("run", 4.1, 0.66, 0.32, 0.22, 0.11, 0.04, 14.0, 48.0, 80.0, 0.07)


def cycle(body, gait, step_method):
    """A looping walk or run: legs by inverse kinematics, counter-swinging arms, a bob of the
    hips and footfall keys calling `step_method` as each foot lands."""
    half_stride = gait.speed * gait.period * gait.stance / 2.0
    tracks = {name: Track(path) for name, path in body.bone_paths.items()}
    hips_height = Track(body.bone_paths["Hips"], "position")
    for i in range(SAMPLES + 1):
        phase = i / SAMPLES
        time = phase * gait.period
        hip_y = body.hip_height - gait.crouch - gait.bob * math.cos(4.0 * math.pi * phase)
        hips_height.key(time, [0.0, hip_y, 0.0])
        for side, offset in (("L", 0.0), ("R", 0.5)):
            foot_phase = (phase + offset) % 1.0
            forward, up = foot_path(foot_phase, gait.stance, half_stride, gait.lift)
            # Heel off the ground at the end of the stance lends the leg its last reach.
            if gait.stance - 0.12 < foot_phase < gait.stance:
                up += gait.toe_off * (foot_phase - (gait.stance - 0.12)) / 0.12
            down = hip_y - body.ankle_height - up
            thigh, knee = two_bone(body.thigh, body.shin, forward, down)
            tracks["Thigh" + side].key(time, [thigh, 0.0, 0.0])
            tracks["Shin" + side].key(time, [knee, 0.0, 0.0])
            tracks["Foot" + side].key(time, [-(thigh + knee) * 0.85, 0.0, 0.0])
            swing = gait.arm_swing * math.sin(2.0 * math.pi * (foot_phase + 0.25))
            arm = "R" if side == "L" else "L"  # the arm swings with the other leg
            tracks["UpperArm" + arm].key(time, [-swing * 0.9, 0.0, (1 if arm == "L" else -1) * 4.0])
            tracks["Forearm" + arm].key(time, [-gait.elbow - max(0.0, -swing) * 0.3, 0.0, 0.0])
        twist = 6.0 * math.sin(2.0 * math.pi * phase)
        tracks["Chest"].key(time, [gait.lean, twist, 0.0])
        tracks["Spine"].key(time, [0.0, -twist * 0.5, 0.0])
        tracks["Head"].key(time, [-gait.lean * 0.6, -twist * 0.6, 0.0])
    used = [t for n, t in tracks.items() if t.keys] + [hips_height]
    return {
        "name": gait.name,
        "length": gait.period,
        "loop": "linear",
        "tracks": [t.data() for t in used] + [_footfalls(body, gait, step_method)],
    }


def _footfalls(body, gait, step_method):
    # A foot lands at the start of its stance: phase 0 for the left, 0.5 for the right.
    return {
        "method": body.step_player_path,
        "keys": [
            {"time": 0.0, "method": step_method, "args": []},
            {"time": round(gait.period / 2.0, 4), "method": step_method, "args": []},
        ],
    }


def posed(body, name, length, loop, poses, extra_tracks=()):
    """An animation through poses: `poses` is a list of (time, {bone: [x, y, z]}), with
    "HipsPos" for the hips' offset from standing. Bones left out of a pose hold zero."""
    bones = sorted({bone for _t, pose in poses for bone in pose})
    tracks = []
    for bone in bones:
        if bone == "HipsPos":
            track = Track(body.bone_paths["Hips"], "position", "cubic")
            for time, pose in poses:
                dx, dy, dz = pose.get("HipsPos", [0.0, 0.0, 0.0])
                track.key(time, [dx, body.hip_height + dy, dz])
        else:
            track = Track(body.bone_paths[bone], "rotation", "cubic")
            for time, pose in poses:
                track.key(time, pose.get(bone, [0.0, 0.0, 0.0]))
        tracks.append(track.data())
    return {"name": name, "length": length, "loop": loop, "tracks": tracks + list(extra_tracks)}


def crouch_legs(body, drop, spread=0.12):
    """Leg angles for a crouch: the feet stay flat on the ground, one a little ahead."""
    pose = {}
    for side, forward in (("L", spread), ("R", -spread)):
        thigh, knee = two_bone(body.thigh, body.shin, forward, body.hip_height - drop - body.ankle_height)
        pose["Thigh" + side] = [thigh, 0.0, 0.0]
        pose["Shin" + side] = [knee, 0.0, 0.0]
        pose["Foot" + side] = [-(thigh + knee), 0.0, 0.0]
    return pose


def idle(body):
    breathe_in = {"Chest": [1.5, 0, 0], "Head": [-1.0, 0, 0], "UpperArmL": [0, 0, 5], "UpperArmR": [0, 0, -5]}
    breathe_out = {"Chest": [-0.5, 0, 0], "Head": [0.5, 0, 0], "UpperArmL": [0, 0, 3], "UpperArmR": [0, 0, -3]}
    for pose in (breathe_in, breathe_out):
        pose["ForearmL"] = pose["ForearmR"] = [-8, 0, 0]
    return posed(body, "idle", 4.0, "linear", [(0.0, breathe_out), (2.0, breathe_in), (4.0, breathe_out)])


def crouch_ready(body):
    """The state "Pounce": crouched to spring, the knife hand raised."""
    def pose(breath):
        p = crouch_legs(body, 0.28)
        p.update({"HipsPos": [0, -0.28, 0], "Spine": [12, 0, 0], "Chest": [18 + breath, 0, 0], "Head": [-25, 0, 0],
                  "UpperArmL": [-55, 0, 20], "ForearmL": [-40, 0, 0], "UpperArmR": [-120, 0, -15],
                  "ForearmR": [-50, 0, 0]})
        return p
    return posed(body, "pounce", 1.2, "linear", [(0.0, pose(0)), (0.6, pose(3)), (1.2, pose(0))])


def lunge(body):
    """The one-shot `Pounce`: a spring forward from the crouch and back."""
    start = crouch_legs(body, 0.28)
    start.update({"HipsPos": [0, -0.28, 0], "Chest": [18, 0, 0], "UpperArmR": [-120, 0, -15]})
    air = {"HipsPos": [0, 0.05, 0.45], "Chest": [30, 0, 0], "Head": [-30, 0, 0], "ThighL": [-60, 0, 0],
           "ShinL": [70, 0, 0], "ThighR": [15, 0, 0], "ShinR": [30, 0, 0], "UpperArmL": [-100, 0, 25],
           "UpperArmR": [-150, 0, -10], "ForearmR": [-20, 0, 0]}
    land = crouch_legs(body, 0.2)
    land.update({"HipsPos": [0, -0.2, 0.2], "Chest": [25, 0, 0], "UpperArmR": [-40, 0, -10]})
    return posed(body, "lunge", 0.9, "none", [(0.0, start), (0.35, air), (0.7, land), (0.9, start)])


def stab(body):
    """The one-shot `StartStab`: the knife raised high and driven down, twice."""
    up = {"Chest": [-8, -15, 0], "UpperArmR": [-165, 0, -10], "ForearmR": [-30, 0, 0], "Head": [-5, 0, 0]}
    down = {"Chest": [20, 10, 0], "Spine": [8, 0, 0], "UpperArmR": [-35, 0, -5], "ForearmR": [-10, 0, 0],
            "UpperArmL": [-30, 0, 15], "Head": [10, 0, 0]}
    rest = {}
    return posed(body, "stab", 1.4, "none",
                 [(0.0, rest), (0.3, up), (0.5, down), (0.8, up), (1.0, down), (1.4, rest)])


def lean_pose(body, amount):
    """Leaning out sideways from behind a corner, `amount` 0 (upright) to 1."""
    return {"HipsPos": [0.12 * amount, -0.03 * amount, 0], "Spine": [0, 0, -14 * amount],
            "Chest": [4 * amount, 10 * amount, -18 * amount], "Head": [0, 15 * amount, -10 * amount],
            "UpperArmR": [-20 * amount, 0, -10 * amount], "ForearmR": [-70 * amount, 0, 0],
            "ThighL": [0, 0, 6 * amount], "ThighR": [0, 0, 2 * amount]}


def lean_set(body):
    """"Man_leanSet": held leaning out, waiting for the car to pass."""
    return posed(body, "Man_leanSet", 2.0, "linear", [(0.0, lean_pose(body, 1.0)), (1.0, lean_pose(body, 0.92)),
                                                     (2.0, lean_pose(body, 1.0))])


def lean(body, npc_path):
    """"Man_lean": out, a long look, back behind the corner; its last key calls leanEnd."""
    end = {"method": npc_path, "keys": [{"time": 2.5, "method": "leanEnd", "args": []}]}
    return posed(body, "Man_lean", 2.5, "none",
                 [(0.0, lean_pose(body, 1.0)), (0.8, lean_pose(body, 1.25)), (1.8, lean_pose(body, 1.2)),
                  (2.5, lean_pose(body, 0.0))], [end])


def sit_rock(body):
    """The street man sat on the pavement, knees up, rocking and shivering."""
    def pose(rock):
        return {"HipsPos": [0, -(body.hip_height - 0.12), -0.1], "ThighL": [-80, 0, 8], "ThighR": [-80, 0, -8],
                "ShinL": [95, 0, 0], "ShinR": [95, 0, 0], "FootL": [-15, 0, 0], "FootR": [-15, 0, 0],
                "Spine": [10 + rock, 0, 0], "Chest": [12 + rock, 0, 0], "Head": [15 - rock, 0, 0],
                "UpperArmL": [-50, 0, 12], "UpperArmR": [-50, 0, -12], "ForearmL": [-60, 20, 0],
                "ForearmR": [-60, -20, 0]}
    return posed(body, "sitRock", 1.6, "linear", [(0.0, pose(0)), (0.8, pose(9)), (1.6, pose(0))])


def slouch(body):
    """A bystander's idle: weight on one leg, a slow sway."""
    def pose(sway):
        return {"HipsPos": [0.02 * sway, -0.01, 0], "Spine": [0, 0, 2 * sway], "Chest": [3, 0, -2 * sway],
                "Head": [4, 4 * sway, 0], "ThighL": [-3, 0, 2], "ShinL": [6, 0, 0], "UpperArmL": [0, 0, 4],
                "UpperArmR": [0, 0, -4], "ForearmL": [-10, 0, 0], "ForearmR": [-10, 0, 0]}
    return posed(body, "slouch", 5.0, "linear", [(0.0, pose(-1)), (2.5, pose(1)), (5.0, pose(-1))])


def reset(body):
    track = Track(body.bone_paths["Hips"], "position", "nearest")
    track.key(0.0, [0.0, body.hip_height, 0.0])
    rotations = []
    for name, path in body.bone_paths.items():
        rest = Track(path, "rotation", "nearest")
        rest.key(0.0, body.rest_rotation.get(name, [0.0, 0.0, 0.0]))
        rotations.append(rest.data())
    return {"name": "RESET", "length": 0.0, "loop": "none", "tracks": [track.data()] + rotations}


def animations(body, npc_path, step_method="NPCStepSFX"):
    """Every animation a character's player holds, by name."""
    found = [reset(body), idle(body), slouch(body), cycle(body, WALK, step_method), cycle(body, RUN, step_method),
             crouch_ready(body), lunge(body), stab(body), lean_set(body), lean(body, npc_path), sit_rock(body)]
    return found
