#pragma once
// MeshInstance3D: a mesh placed in the world, one material per surface. Scene data:
//   props: {mesh: {primitive: box, size: [2, 1, 2]},
//           materials: [{albedoTexture: Imports/Textures/brick.png}, {shader: Shaders/barrier}]}
// Surfaces without an entry in `materials` get the standard white material.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gloam/render/material.h"
#include "gloam/render/mesh.h"
#include "gloam/scene/node3d.h"

namespace gloam {

class MeshInstance3D : public Node3D {
  GLOAM_CLASS(MeshInstance3D, Node3D)

 public:
  MeshInstance3D() = default;

  /// Replaces the mesh; keeps the materials of surfaces that still exist and adds white ones.
  void setMesh(std::shared_ptr<const Mesh> mesh);
  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  std::size_t surfaceCount() const { return mesh_ ? mesh_->surfaces.size() : 0; }
  /// The material of surface `index` (owned by this node), nullptr when out of range. The pointer
  /// stays valid until setMesh or new "materials" data replaces the surfaces.
  Material* surfaceMaterial(std::size_t index);
  const Material* surfaceMaterial(std::size_t index) const;

  /// Shows another texture on one surface (the game swaps a face at run time); an empty name
  /// restores the material's own texture. Resource names as in Material::albedoTexture.
  void setSurfaceTexture(int surface, std::string resource);
  /// The texture the surface shows: the override if any, else its material's.
  std::string surfaceTexture(int surface) const;
  /// Sets a shader parameter of one surface's material (for scripts and animation keys).
  void setSurfaceShaderParameter(int surface, std::string name, Variant value);

  bool castShadow = true;
  /// The layers lights see it on: a light shades it only where its Light3D::lightMask shares one.
  std::uint32_t lightLayers = 1;
  /// The mesh's bounds in world space; a point at the node without a mesh.
  Aabb worldBounds() const;
  /// The mesh's own bounds, measured once when it is set (a mesh does not change once shared).
  const Aabb& meshBounds() const { return meshBounds_; }

 private:
  bool setMeshData(const Variant& data);
  bool setMaterialsData(const Variant& data);

  std::shared_ptr<const Mesh> mesh_;
  Aabb meshBounds_;
  Variant meshData_;
  std::vector<Material> materials_;
  std::vector<std::string> textureOverrides_;
};

}  // namespace gloam
