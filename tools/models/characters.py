"""The game's characters: one look per character, built on the humanoid figure.

    blender -b --factory-startup --python tools/models/characters.py

writes for each character its model, assets/Models/characters/NAME.glb, and its stored scene,
assets/Scenes/characters/NAME.yaml: the NPC body with its collider, the figure under
`Skeleton` with the head attachment `turnHead` (lookAt, Humming), the navigation agent, the
floor ray, the animation player with every animation computed for the figure's proportions
(humanoid_motion.py) and its state machine. Pass character names after `--` to build only
those.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import humanoid  # noqa: E402
import humanoid_motion  # noqa: E402
import kit  # noqa: E402

# Each character: its scene root's name (the story finds it by words in it), its look and the
# animations of its states.
CHARACTERS = {
    "killer": {
        "root": "KillerNPC",
        "look": {"height": 1.84, "build": 1.12, "girth": 1.1, "skin": "#b89a84", "skinShade": "#9c7f6a",
                 "hair": "#1c1612", "hair_style": "short", "face_texture": "KillerFaceCalm.jpg",
                 "shirt": "#3a3f4c", "trousers": "#26272d", "shoes": "#0c0c0c", "knife": True},
        "states": {"Idle": "idle", "Walk": "walk", "Run": "run", "Pounce": "pounce"},
        "hum": "Audio/intruderHum.ogg",
        "stabbed": 2.6,
    },
    "old_man": {
        "root": "oldManNPC",
        "look": {"height": 1.66, "build": 0.92, "girth": 1.05, "belly": 1.15, "skin": "#d8b8a0",
                 "skinShade": "#c09c84", "hair": "#c8c4bc", "hair_style": "bald", "glasses": True,
                 "lenses": "#9fb4c0", "cap": "#5a5448", "shirt": "#8a7452", "trousers": "#5e5a52", "shoes": "#3a2a1e"},
        "states": {"Idle": "slouch", "Walk": "walk", "Run": "run", "Pounce": "idle"},
        "talk": "oldManNPC|Text",
        "dialogue": {"Text1": ["$|COLOUR|Color(0.6,0.6,0,1)", "这么晚还出来吃?", "最近镇上的人, 一个一个地不见了."]},
    },
    "server": {
        "root": "StaffServerNPC",
        "look": {"height": 1.72, "build": 0.98, "girth": 0.95, "skin": "#e0c0a4", "skinShade": "#c8a488",
                 "hair": "#2a1a10", "hair_style": "short", "cap": "#ece8e0", "shirt": "#a8302a",
                 "apron": "#ece6d8", "trousers": "#26262a", "shoes": "#141414"},
        "states": {"Idle": "idle", "Walk": "walk", "Run": "run", "Pounce": "idle"},
        "talk": "StaffNPC|Text",
        # Conversation 1 takes the order (story option 1); the purse switches him to
        # conversation 2, where paying puts the dish on the counter (option 2).
        "dialogue": {
            "Conversation1": {"Text1": (["$|COLOUR|Color(0.75,0.75,0,1)", "这么晚了.", "吃什么?", "$|OPTION2", "一份PlimZarnQuab.", "随便看看."], {
                "Option1": ["$|COLOUR|Color(0.75,0.75,0,1)", "PlimZarnQuab. 好.", "先付钱.", "$|COLOUR|Color(1,1,1,1)", "...我身上一个硬币也没有.", "$|EVAL", ".", "1", "$|TASK|3", "$|SETTEXT|2"],
                "Option2": ["$|COLOUR|Color(0.75,0.75,0,1)", "看吧. 我们不急.", "$|BREAK"]}),
                "Text2": ["$|COLOUR|Color(0.75,0.75,0,1)", "没有钱, 就没有PlimZarnQuab.", "外面地上总有人掉东西."]},
            "Conversation2": {"Text1": (["$|COLOUR|Color(0.75,0.75,0,1)", "找到钱了?", "$|OPTION2", "付钱.", "再等等."], {
                "Option1": ["$|COLOUR|Color(0.75,0.75,0,1)", "刚好够.", "在柜台上. 趁热.", "$|EVAL", ".", "2", "$|TASK|5", "$|SETTEXT|2"],
                "Option2": ["$|COLOUR|Color(0.75,0.75,0,1)", "它会凉的.", "$|BREAK"]}),
                "Text2": ["$|COLOUR|Color(0.75,0.75,0,1)", "我们关门了.", "回家的路上, 别停车."]},
        },
    },
    "street_man": {
        "root": "StreetManNPC",
        "look": {"height": 1.78, "build": 1.0, "girth": 0.9, "skin": "#a88870", "skinShade": "#8c6e58",
                 "hair": "#4a4038", "hair_style": "long", "beard": True, "shirt": "#4c5236", "coat": "#6a5440",
                 "trousers": "#4a443e", "shoes": "#241c16"},
        # vibrantSit asks for "Walk": for him that is sitting down on the pavement, rocking.
        "states": {"Idle": "slouch", "Walk": "sitRock", "Run": "run", "Pounce": "idle"},
        "talk": "StreetManNPC|Text",
        # After the purse he sits on the pavement and begs (conversation 2: giving calls the
        # story, which takes a coin); the phone booth's hang-up leaves him with it (3).
        "dialogue": {
            "Conversation1": {"Text1": ["$|COLOUR|Color(0.6,0.4,1,1)", "...", "今晚真冷.", "别盯着我看. 去看你该看的."]},
            "Conversation2": {"Text1": (["$|COLOUR|Color(0.6,0.4,1,1)", "有零钱吗? 一个就行.", "$|OPTION2", "给他一个硬币", "不给"], {
                "Option1": ["$|COLOUR|Color(0.6,0.4,1,1)", "谢谢.", "早点回家. 趁他还没到.", "$|EVAL", ".", "0", "$|BREAK"],
                "Option2": ["$|COLOUR|Color(0.6,0.4,1,1)", "...", "那你路上小心.", "$|BREAK"]})},
            "Conversation3": {"Text1": ["他在数手里的硬币.", "$|COLOUR|Color(0.6,0.4,1,1)", "电话亭吞了你的钱? 它也吞过我的."]},
        },
    },
    "figure": {
        "root": "FigureOBJECT",
        "look": {"height": 1.76, "build": 1.0, "girth": 1.0, "skin": "#cdb5a5", "skinShade": "#b09888",
                 "hair": "#3a2c22", "hair_style": "short", "shirt": "#5a6a7a", "trousers": "#2e3440",
                 "shoes": "#1a1a1a"},
        "states": {"Idle": "idle", "Walk": "walk", "Run": "run", "Pounce": "idle"},
    },
}

HEADER = """# {root}: {what}
# Made by tools/models/characters.py with its model Models/characters/{name}.glb: rebuild both
# with the script rather than editing by hand. The figure faces +Z at rotation zero; its origin
# is between the feet.
"""

WHAT = {
    "killer": "the intruder. The house holds it at Overworld/House/Floor/KillerNPC.",
    "old_man": "the old man at the takeaway.",
    "server": "the takeaway's server behind the counter.",
    "street_man": "the man in the street.",
    "figure": "a static figure (its name holds OBJECT): found and removed by name, never animated.",
}


def _is_flow(value):
    if isinstance(value, dict):
        return all(not isinstance(v, (dict, list)) or (isinstance(v, list) and all(_scalar(x) for x in v))
                   for v in value.values()) and len(value) <= 4
    if isinstance(value, list):
        return all(_scalar(x) for x in value) or all(isinstance(x, list) and all(_scalar(y) for y in x)
                                                   for x in value)
    return True


def _scalar(value):
    return not isinstance(value, (dict, list))


def _flow(value):
    if isinstance(value, dict):
        return "{" + ", ".join(f"{k}: {_flow(v)}" for k, v in value.items()) + "}"
    if isinstance(value, list):
        return "[" + ", ".join(_flow(v) for v in value) + "]"
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, str):
        return json.dumps(value, ensure_ascii=False)
    if isinstance(value, float):
        return repr(round(value, 4))
    return str(value)


def _yaml(value, indent=0):
    """Block-style YAML with short lists and small maps kept on one line."""
    pad = " " * indent
    lines = []
    if isinstance(value, dict):
        for k, v in value.items():
            if _is_flow(v):
                lines.append(f"{pad}{k}: {_flow(v)}")
            else:
                lines.append(f"{pad}{k}:")
                lines.append(_yaml(v, indent + 2))
    else:
        for item in value:
            if _is_flow(item):
                lines.append(f"{pad}- {_flow(item)}")
            else:
                block = _yaml(item, indent + 2)
                lines.append(pad + "- " + block.lstrip())
    return "\n".join(lines)


def _texts(tree):
    """Dialogue text nodes from a dict: a name maps to a message list, to (list, choices) for a
    text that offers choices, or to a dict of texts (a conversation)."""
    nodes = []
    for name, value in tree.items():
        if isinstance(value, dict):
            nodes.append({"name": name, "type": "Node", "children": _texts(value)})
            continue
        messages, choices = value if isinstance(value, tuple) else (value, {})
        node = {"name": name, "type": "Node", "component": "MessageText",
                "props": {"text": json.dumps(messages, ensure_ascii=False)}}
        if choices:
            node["children"] = _texts(choices)
        nodes.append(node)
    return nodes


def _talk(character, body):
    """The character's interactable part: a box round the figure that the sight ray hits (layer
    8, the interactables: bodies pass through it); its shape answers disableCollision by the
    character's key, so talk opens only face to face. Its name holds "NPC", so talking turns
    the player's view to the character's head first."""
    shape = {"name": "TalkShape", "type": "CollisionShape3D", "component": "toggleCollision",
             "props": {"shape": "box", "size": [0.9, round(body.height + 0.1, 3), 0.9],
                       "position": [0, round(body.height / 2, 3), 0]}}
    return {
        "name": character["talk"],
        "type": "StaticBody3D",
        "component": "ObjectText",
        "props": {"animatable": True, "collisionLayer": 8},
        "children": [shape] + _texts(character["dialogue"]),
    }


def scene(name, character, body):
    model = {"name": "Model", "instance": f"Models/characters/{name}.glb",
             "attach": {"Hips/Footfalls": [{"name": "Steps", "type": "AudioStreamPlayer3D", "component": "StepSFX_NPC",
                                            "props": {"unitSize": 4.0, "maxDistance": 30.0, "bus": "SFX"}}]}}
    if "talk" in character:
        model["children"] = [_talk(character, body)]
    hum = {"name": "Humming", "type": "AudioStreamPlayer3D",
           "props": {"unitSize": 3.0, "maxDistance": 25.0, "bus": "SFX"}}
    if character.get("hum"):
        hum["props"].update({"stream": character["hum"], "loop": True})
    head_top = round(0.13 * body.height * 0.55, 3)
    skeleton = {"name": "Skeleton", "type": "Skeleton3D", "children": [
        model,
        {"name": "turnHead", "type": "BoneAttachment3D", "props": {"bone": "Head"}, "children": [
            {"name": "lookAt", "type": "Node3D", "props": {"position": [0, head_top, 0.08]}, "children": [hum]}]},
    ]}
    if "OBJECT" in character["root"]:
        # Laid on its back on the floor; it never animates.
        skeleton["props"] = {"rotation": [-90, 0, 0], "position": [0, 0.12, -0.9]}
    anims = humanoid_motion.animations(body, "../..")
    player = {"name": "AnimationPlayer", "type": "AnimationPlayer",
              "props": {"rootNode": "../Skeleton/Model", "animations": anims},
              "children": [{"name": "AnimationTree", "type": "AnimationTree", "props": {
                  "animPlayer": "..",
                  "stateMachine": {"name": "CurrentState", "start": "Idle", "crossFade": 0.2,
                                   "states": character["states"]},
                  "oneShots": [{"name": "StartStab", "animation": "stab", "fadeIn": 0.1, "fadeOut": 0.2},
                               {"name": "Pounce", "animation": "lunge", "fadeIn": 0.1, "fadeOut": 0.2}]}}]}
    children = [
        {"name": "Collision", "type": "CollisionShape3D",
         "props": {"shape": "capsule", "radius": 0.3, "height": round(body.height, 3),
                   "position": [0, round(body.height / 2, 3), 0]}},
        skeleton,
        {"name": "NavigationAgent3D", "type": "NavigationAgent3D",
         "props": {"pathDesiredDistance": 0.5, "targetDesiredDistance": 0.8}},
        {"name": "StepCheck", "type": "RayCast3D",
         "props": {"position": [0, 0.5, 0], "targetPosition": [0, -1.5, 0], "collisionMask": 2}},
        player,
    ]
    data = {"root": {"name": character["root"], "type": "CharacterBody3D", "component": "NPC",
                     "props": {"collisionMask": 7}, "children": children}}
    if character.get("stabbed"):
        children.append({"name": "StabbedTimer", "type": "Timer", "props": {"oneShot": True, "waitTime": character["stabbed"]}})
        data["connections"] = [{"from": "StabbedTimer", "signal": "timeout", "to": ".", "method": "stabbed"}]
    return data


def build(name, character):
    kit.reset()
    body = humanoid.build(name, character["look"])
    kit.export_glb(f"Models/characters/{name}.glb")
    path = os.path.join(kit.ASSETS, "Scenes", "characters", name + ".yaml")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(HEADER.format(root=character["root"], what=WHAT[name], name=name))
        out.write(_yaml(scene(name, character, body)) + "\n")
    print("wrote", path)


def main():
    wanted = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else list(CHARACTERS)
    for name in wanted:
        build(name, CHARACTERS[name])


if __name__ == "__main__":
    main()
