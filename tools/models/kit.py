"""Shared helpers for the model scripts.

Every script under tools/models builds one or more .glb files by code in Blender's background
mode:

    blender -b --factory-startup --python tools/models/NAME.py

A script imports this module (the folder is put on sys.path below), calls `reset()`, builds
objects with the helpers and ends with `export_glb("Models/NAME.glb")`. Positions are given in
the game's axes (metres, y up) and converted here to Blender's (z up), so the numbers in a
script are the numbers the game's scene files and markers use.
"""

import math
import os
import struct
import json
import sys

import bpy
import bmesh
from mathutils import Matrix, Vector

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(REPO, "assets")
TEXTURES = os.path.join(ASSETS, "Imports", "Textures")

if HERE not in sys.path:
    sys.path.insert(0, HERE)


# --- scene ---------------------------------------------------------------------------------


def reset():
    """Start from an empty scene so a rerun gives the same file."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.unit_settings.system = "METRIC"
    scene.frame_start = 0
    scene.frame_end = 0
    scene.render.fps = 30
    _materials.clear()


def game(x, y, z):
    """A point in game axes (y up) as a Blender vector (z up): the glTF export maps it back."""
    return Vector((x, -z, y))


def yaw(degrees):
    """Blender Euler for a turn about the game's up axis (positive turns +x towards -z)."""
    return (0.0, 0.0, math.radians(degrees))


def _link(obj, parent=None):
    bpy.context.scene.collection.objects.link(obj)
    if parent is not None:
        obj.parent = parent
    return obj


def empty(name, at=(0, 0, 0), parent=None, turn=0.0, size=0.25):
    """An empty node: the game reads it as a plain Node3D marker or a group."""
    obj = bpy.data.objects.new(name, None)
    obj.empty_display_size = size
    obj.location = game(*at)
    obj.rotation_euler = yaw(turn)
    return _link(obj, parent)


def set_extras(obj, **values):
    """Custom properties on the object: exported as the glTF node's `extras`."""
    for key, value in values.items():
        obj[key] = value
    return obj


# --- colours and materials -----------------------------------------------------------------


def srgb(hex_or_rgb, alpha=1.0):
    """A display colour ('#rrggbb' or 0-1 sRGB triple) as the linear RGBA Blender stores."""
    if isinstance(hex_or_rgb, str):
        h = hex_or_rgb.lstrip("#")
        rgb = [int(h[i : i + 2], 16) / 255.0 for i in (0, 2, 4)]
    else:
        rgb = list(hex_or_rgb)

    def lin(c):
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4

    return (lin(rgb[0]), lin(rgb[1]), lin(rgb[2]), alpha)


_materials = {}


def material(
    name,
    texture=None,
    color="#ffffff",
    roughness=0.85,
    metallic=0.0,
    emissive=None,
    emissive_strength=1.0,
    alpha=1.0,
    double_sided=False,
    nearest=False,
    cast_shadow=True,
    unshaded=False,
):
    """A Principled material, made once per name.

    texture: a file under assets/Imports/Textures ('brick.png'), multiplied by `color` (the
    glTF base colour factor). emissive: a colour that glows (lit windows, lamp heads, signs);
    with a texture the glow follows the texture. alpha < 1 blends (glass).
    """
    if name in _materials:
        return _materials[name]
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    mat.use_backface_culling = not double_sided
    nodes = mat.node_tree.nodes
    links = mat.node_tree.links
    bsdf = nodes["Principled BSDF"]
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = metallic
    tint = srgb(color)
    image_node = None
    if texture:
        image_node = nodes.new("ShaderNodeTexImage")
        image_node.image = _image(texture)
        image_node.interpolation = "Closest" if nearest else "Linear"
        links.new(image_node.outputs["Color"], bsdf.inputs["Base Color"])
        if tint != (1.0, 1.0, 1.0, 1.0):
            # The exporter drops a constant multiply on a texture: the factor is written after.
            mat["tint"] = list(tint)
    else:
        bsdf.inputs["Base Color"].default_value = tint
    if emissive is not None:
        bsdf.inputs["Emission"].default_value = srgb(emissive)
        bsdf.inputs["Emission Strength"].default_value = emissive_strength
        if image_node is not None and emissive == "texture":
            links.new(image_node.outputs["Color"], bsdf.inputs["Emission"])
    if alpha < 1.0:
        bsdf.inputs["Alpha"].default_value = alpha
        mat.blend_method = "BLEND"
    if not cast_shadow:
        mat["castShadow"] = 0
    if unshaded:
        mat["unshaded"] = 1
    mat.diffuse_color = tint
    _materials[name] = mat
    return mat


def _image(filename):
    path = os.path.join(TEXTURES, filename)
    if not os.path.isfile(path):
        raise FileNotFoundError("texture not found: " + path)
    for image in bpy.data.images:
        if image.filepath == path:
            return image
    return bpy.data.images.load(path)


# --- meshes --------------------------------------------------------------------------------


def _mesh_object(name, bm, mat, at, parent, turn):
    mesh = bpy.data.meshes.new(name)
    bm.to_mesh(mesh)
    bm.free()
    obj = bpy.data.objects.new(name, mesh)
    if mat is not None:
        mesh.materials.append(mat)
    obj.location = game(*at)
    obj.rotation_euler = yaw(turn)
    return _link(obj, parent)


# The Blender direction of each face a box may leave open, named by the game axis it faces.
_BOX_FACES = {"+x": (1, 0, 0), "-x": (-1, 0, 0), "+y": (0, 0, 1), "-y": (0, 0, -1), "+z": (0, -1, 0), "-z": (0, 1, 0)}


def box(name, size, at=(0, 0, 0), mat=None, parent=None, turn=0.0, bevel=0.0, tile=1.0, base=False, open_face=None):
    """A box of `size` (game x, y, z extents) centred on `at`, or standing on it if `base`.

    Its UVs are projected from the three axes at `tile` metres per texture repeat, so brick and
    asphalt keep their scale whatever the box's size. `bevel` rounds the edges by that width.
    `open_face` ("+x", "-x", "+y", "-y", "+z" or "-z", before `turn`) leaves out the face that
    looks that way, where another surface covers it: a hidden face still costs its pixels when
    it is drawn before what covers it.
    """
    sx, sy, sz = size
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    if open_face:
        facing = Vector(_BOX_FACES[open_face])
        bmesh.ops.delete(bm, geom=[f for f in bm.faces if f.normal.dot(facing) > 0.99], context="FACES_ONLY")
    lift = sy / 2.0 if base else 0.0
    bmesh.ops.scale(bm, vec=(sx, sz, sy), verts=bm.verts)
    bmesh.ops.translate(bm, vec=(0, 0, lift), verts=bm.verts)
    obj = _mesh_object(name, bm, mat, at, parent, turn)
    box_uv(obj, tile)
    if bevel > 0.0:
        add_bevel(obj, bevel)
    return obj


def cylinder(name, radius, height, at=(0, 0, 0), mat=None, parent=None, sides=12, tile=1.0, base=True, cap=True):
    """An upright cylinder (game y) standing on `at` (or centred on it if not `base`)."""
    bm = bmesh.new()
    bmesh.ops.create_cone(
        bm, cap_ends=cap, cap_tris=False, segments=sides, radius1=radius, radius2=radius, depth=height
    )
    if base:
        bmesh.ops.translate(bm, vec=(0, 0, height / 2.0), verts=bm.verts)
    obj = _mesh_object(name, bm, mat, at, parent, 0.0)
    box_uv(obj, tile)
    return obj


def cone(name, radius_bottom, radius_top, height, at=(0, 0, 0), mat=None, parent=None, sides=12, tile=1.0):
    """An upright cone or frustum standing on `at` (trees, lamp shades)."""
    bm = bmesh.new()
    bmesh.ops.create_cone(
        bm, cap_ends=True, cap_tris=False, segments=sides, radius1=radius_bottom, radius2=radius_top, depth=height
    )
    bmesh.ops.translate(bm, vec=(0, 0, height / 2.0), verts=bm.verts)
    obj = _mesh_object(name, bm, mat, at, parent, 0.0)
    box_uv(obj, tile)
    return obj


def polygon_mesh(name, verts, faces, mat=None, parent=None, at=(0, 0, 0), tile=1.0):
    """A mesh from vertices in game axes (relative to `at`) and faces as index lists."""
    bm = bmesh.new()
    bverts = [bm.verts.new(game(*v)) for v in verts]
    for face in faces:
        bm.faces.new([bverts[i] for i in face])
    bm.normal_update()
    obj = _mesh_object(name, bm, mat, at, parent, 0.0)
    box_uv(obj, tile)
    return obj


def box_uv(obj, tile=1.0):
    """Project UVs along each face's main axis, `tile` metres per repeat, in world scale."""
    mesh = obj.data
    if not mesh.uv_layers:
        mesh.uv_layers.new(name="UVMap")
    bm = bmesh.new()
    bm.from_mesh(mesh)
    uv = bm.loops.layers.uv.verify()
    scale = obj.scale
    for face in bm.faces:
        n = face.normal
        ax, ay, az = abs(n.x), abs(n.y), abs(n.z)
        for loop in face.loops:
            p = loop.vert.co
            px, py, pz = p.x * scale.x, p.y * scale.y, p.z * scale.z
            if az >= ax and az >= ay:
                u, v = px, py
            elif ax >= ay:
                u, v = (py if n.x > 0 else -py), pz
            else:
                u, v = (-px if n.y > 0 else px), pz
            loop[uv].uv = (u / tile, v / tile)
    bm.to_mesh(mesh)
    bm.free()


def add_bevel(obj, width=0.02, segments=1):
    """Round the edges where light catches; applied when exported."""
    mod = obj.modifiers.new("Bevel", "BEVEL")
    mod.width = width
    mod.segments = segments
    mod.limit_method = "ANGLE"
    mod.harden_normals = False
    return obj


def smooth(obj):
    for poly in obj.data.polygons:
        poly.use_smooth = True
    return obj


def join(objects, name):
    """Merge meshes into one object (one draw per material): for static scenery."""
    objects = [o for o in objects if o is not None]
    if not objects:
        return None
    for obj in objects:
        for mod in list(obj.modifiers):
            _apply_modifier(obj, mod)
    target = objects[0]
    ctx = {
        "active_object": target,
        "selected_editable_objects": objects,
        "object": target,
    }
    with bpy.context.temp_override(**ctx):
        bpy.ops.object.join()
    target.name = name
    target.data.name = name
    return target


def _apply_modifier(obj, mod):
    with bpy.context.temp_override(object=obj, active_object=obj):
        bpy.ops.object.modifier_apply(modifier=mod.name)


# --- colliders -----------------------------------------------------------------------------


def collider(obj, kind="box", body="static", layer=None, mask=None, collider_only=False, animatable=False, **extra):
    """Mark an object as a collider for the engine's model loader (node extras).

    kind: "box" (its bounds), "convex" (hull) or "trimesh" (its triangles, static only).
    body: "static" (a solid) or "area" (a trigger zone). layer and mask: collision bits (the
    loader's defaults are 1; floors and roads use layer 3). collider_only: not drawn (invisible
    walls, zones). animatable: a static body that follows its node when it moves (doors).
    """
    obj["collider"] = kind
    obj["body"] = body
    if layer is not None:
        obj["layer"] = layer
    if mask is not None:
        obj["mask"] = mask
    if collider_only:
        obj["colliderOnly"] = 1
    if animatable:
        obj["animatable"] = 1
    for key, value in extra.items():
        obj[key] = value
    return obj


def light_layers(obj, layers):
    """Put this object's and its descendants' meshes on the light layers `layers` (bits): a
    light shades them only where its `lightMask` shares a layer. Everything else is on layer 1."""
    obj["lightLayers"] = layers
    return obj


def mark_static(obj):
    """Let the loader merge this object's and its descendants' meshes per material.

    Only for what never moves, hides or changes material in play.
    """
    obj["static"] = 1
    return obj


# --- export --------------------------------------------------------------------------------


def export_glb(relative_path, animations=False, lights=False, **options):
    """Write the scene to assets/<relative_path> as binary glTF, byte for byte reproducible."""
    path = os.path.join(ASSETS, relative_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    settings = dict(
        filepath=path,
        export_format="GLB",
        export_extras=True,
        export_apply=True,
        export_yup=True,
        export_texcoords=True,
        export_normals=True,
        export_tangents=False,
        export_colors=False,
        export_materials="EXPORT",
        export_image_format="AUTO",
        export_cameras=False,
        export_lights=lights,
        export_animations=animations,
        use_selection=False,
    )
    settings.update(options)
    bpy.ops.export_scene.gltf(**settings)
    _normalise_glb(path)
    print("wrote", path)
    return path


def _normalise_glb(path):
    """Drop the exporter's version string, so a rerun on another Blender patch matches."""
    with open(path, "rb") as f:
        data = f.read()
    magic, version, _length = struct.unpack_from("<III", data, 0)
    json_length, json_type = struct.unpack_from("<II", data, 12)
    doc = json.loads(data[20 : 20 + json_length].decode("utf-8"))
    rest = data[20 + json_length :]
    doc["asset"] = {"version": "2.0", "generator": "Plim Zarn Quab model tools"}
    for mat in doc.get("materials", []):
        extras = mat.get("extras", {})
        if "tint" in extras:
            pbr = mat.setdefault("pbrMetallicRoughness", {})
            pbr["baseColorFactor"] = [round(c, 6) for c in extras.pop("tint")]
        if "extras" in mat and not extras:
            del mat["extras"]
    text = json.dumps(doc, separators=(",", ":"), sort_keys=False).encode("utf-8")
    text += b" " * ((4 - len(text) % 4) % 4)
    header = struct.pack("<III", magic, version, 12 + 8 + len(text) + len(rest))
    with open(path, "wb") as f:
        f.write(header + struct.pack("<II", len(text), json_type) + text + rest)
