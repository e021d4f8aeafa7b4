#pragma once
// Binary glTF 2.0 (.glb) models read into stored-scene form, so a scene file instances a model
// as it instances another scene: `instance: Models/house.glb`.
//
// Each glTF node becomes one engine node under its own name: an empty a Node3D, a mesh a
// MeshInstance3D (one surface per primitive), a light a OmniLight3D or SpotLight3D. A node whose
// extras hold `collider` becomes a StaticBody3D or Area3D with the children "CollisionShape" and
// (unless `colliderOnly`) "MeshInstance". The file's animations become the named animations of an
// AnimationPlayer "AnimationPlayer" under the model root. Meshes, textures and animations are
// read once and shared by every instance. Node extras `static: 1` merge the node's meshes (and
// its descendants') into per-material batches under "StaticBatch"; `lightLayers: N` puts the
// node's meshes and its descendants' on those light layers (MeshInstance3D::lightLayers).
//
// A broken file (truncated, bad indices, a missing texture, an unknown collider kind) fails with
// one message "Models/x.glb: node 'Door': fault".
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "gloam/scene/scene_library.h"

namespace gloam {

class ClassRegistry;
class ModelTextures;

/// Reads `bytes` (a whole .glb) as the resource `resource`; external images are looked up beside
/// it under `resourceRoot` and must stay inside it. The model root is a Node3D named after the
/// file stem. With `textures`, images already decoded for another model are shared.
SceneLoad importModel(std::span<const std::uint8_t> bytes, const std::string& resource,
                      const std::filesystem::path& resourceRoot, const ClassRegistry& classes,
                      ModelTextures* textures = nullptr);

/// Reads the file `file` (the resource `resource` under `resourceRoot`).
SceneLoad importModelFile(const std::filesystem::path& file, const std::string& resource,
                          const std::filesystem::path& resourceRoot, const ClassRegistry& classes,
                          ModelTextures* textures = nullptr);

}  // namespace gloam
