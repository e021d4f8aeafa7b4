#pragma once
// What a model hands each node it builds: the transform and, by the node's kind, its mesh and
// materials, its collision shape, its light or its animations. Read once at import and shared by
// every instance; apply() copies only what a node owns (materials, shape points).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gloam/animation/animation.h"
#include "gloam/core/math.h"
#include "gloam/physics/collision_layers.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/render/material.h"
#include "gloam/render/mesh.h"
#include "gloam/scene/scene_data.h"

namespace gloam {

struct ModelMesh {
  std::shared_ptr<const Mesh> mesh;
  std::vector<Material> materials;   ///< one per surface
  std::vector<int> materialIndices;  ///< the file's material of each surface (-1: the default)
  std::uint32_t lightLayers = 1;     ///< MeshInstance3D::lightLayers of the node that shows it
};

struct ModelShape {
  CollisionShape3D::Type type = CollisionShape3D::Type::Box;
  Vec3 size{1.0f};
  std::shared_ptr<const std::vector<Vec3>> points;  ///< convex hull points or mesh vertices
  std::shared_ptr<const std::vector<int>> indices;  ///< triangle mesh only
};

struct ModelBody {
  CollisionBits layer = collision_layers::kDefault;
  CollisionBits mask = collision_layers::kDefault;
  bool animatable = false;
};

struct ModelLight {
  bool spot = false;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float energy = 1.0f;
  float range = 10.0f;
  float spotAngle = 45.0f;  ///< half-angle, degrees
  float spotSoftness = 0.0f;
};

class ModelNodeSetup : public NodeSetup {
 public:
  Vec3 position{0.0f};
  Vec3 rotation{0.0f};  ///< degrees, Y-X-Z
  Vec3 scale{1.0f};
  bool visible = true;
  std::optional<ModelMesh> mesh;
  std::optional<ModelShape> shape;
  std::optional<ModelBody> body;
  std::optional<ModelLight> light;
  std::shared_ptr<const std::vector<Animation>> animations;

  bool apply(Node& node, std::string& error) const override;
};

}  // namespace gloam
