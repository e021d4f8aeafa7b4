/*
 * Puts the data read from a model onto a live node. apply() sets the transform first, then hands
 * each part that is present to a helper, which casts the node to the class that part needs. A node
 * of the wrong class yields an error text and false, and the parts after it are not applied. The
 * setup itself is never changed, so it can serve many instances.
 */
#include "model_node_setup.h"

#include "gloam/animation/animation_player.h"
#include "gloam/physics/collision_object_3d.h"
#include "gloam/physics/static_body_3d.h"
#include "gloam/render/mesh_instance_3d.h"
#include "gloam/render/spot_light_3d.h"

namespace gloam {
namespace {

template <class T>
T* as(Node& node, const char* kind, std::string& error) {
  auto* typed = dynamic_cast<T*>(&node);
  if (!typed) error = "'" + node.classInfo().name() + "' cannot take the model's " + kind;
  return typed;
}

bool applyMesh(const ModelMesh& data, Node& node, std::string& error) {
  auto* instance = as<MeshInstance3D>(node, "mesh", error);
  if (!instance) return false;
  instance->setMesh(data.mesh);
  instance->lightLayers = data.lightLayers;
  // Materials are assigned by value, so changing one instance's material leaves the setup and the
  // other instances alone. A surface for which the instance returns no material is skipped.
  for (std::size_t i = 0; i < data.materials.size(); ++i)
    if (Material* m = instance->surfaceMaterial(i)) *m = data.materials[i];
  return true;
}

bool applyShape(const ModelShape& data, Node& node, std::string& error) {
  auto* shape = as<CollisionShape3D>(node, "collision shape", error);
  if (!shape) return false;
  // A hull must come with points, and a triangle mesh with points and indices, as they are
  // dereferenced unchecked. Any other type becomes a box from the size alone.
  switch (data.type) {
    case CollisionShape3D::Type::ConvexHull:
      shape->setConvexHull(*data.points);
      break;
    case CollisionShape3D::Type::TriangleMesh:
      shape->setTriangleMesh(*data.points, *data.indices);
      break;
    default:
      shape->setBox(data.size);
      break;
  }
  return true;
}

bool applyBody(const ModelBody& data, Node& node, std::string& error) {
  auto* body = as<CollisionObject3D>(node, "collider", error);
  if (!body) return false;
  body->setCollisionLayer(data.layer);
  body->setCollisionMask(data.mask);
  // Other collision objects take the layer and mask but have no use for this flag.
  if (auto* staticBody = dynamic_cast<StaticBody3D*>(body)) staticBody->animatable = data.animatable;
  return true;
}

bool applyLight(const ModelLight& data, Node& node, std::string& error) {
  auto* light = as<Light3D>(node, "light", error);
  if (!light) return false;
  light->color = data.color;
  light->energy = data.energy;
  light->range = data.range;
  // The node's class decides here, not data.spot; readLight() picks the class from that same flag.
  if (auto* spot = dynamic_cast<SpotLight3D*>(light)) {
    spot->spotAngle = data.spotAngle;
    spot->spotSoftness = data.spotSoftness;
  }
  return true;
}

bool applyAnimations(const std::vector<Animation>& animations, Node& node, std::string& error) {
  auto* player = as<AnimationPlayer>(node, "animations", error);
  if (!player) return false;
  for (const Animation& a : animations)
    if (!player->addAnimation(a, error)) return false;
  return true;
}

}  // namespace

bool ModelNodeSetup::apply(Node& node, std::string& error) const {
  // A node that is not a Node3D skips the transform without an error.
  if (auto* spatial = dynamic_cast<Node3D*>(&node)) {
    spatial->setPosition(position);
    spatial->setRotation(rotation);
    spatial->setScale(scale);
    // Visibility is only ever switched off here; otherwise the node keeps its own state.
    if (!visible) spatial->setVisible(false);
  }
  if (mesh && !applyMesh(*mesh, node, error)) return false;
  if (shape && !applyShape(*shape, node, error)) return false;
  if (body && !applyBody(*body, node, error)) return false;
  if (light && !applyLight(*light, node, error)) return false;
  if (animations && !applyAnimations(*animations, node, error)) return false;
  return true;
}

}  // namespace gloam
