// Colliders from node extras: `collider` (box, convex, trimesh) makes the node a StaticBody3D, or
// an Area3D with `body: area`, whose shape is built from the node's own mesh.
#include <algorithm>

#include "model_reader.h"

namespace gloam::gltf {
namespace {

ModelBody bodyOf(const tinygltf::Value& extras, const std::string& node) {
  ModelBody body;
  // The reader has limited the number to 0..4294967295, so the cast starts from a non-negative
  // whole number.
  body.layer = static_cast<CollisionBits>(extrasNumber(extras, "layer", collision_layers::kDefault, node));
  body.mask = static_cast<CollisionBits>(extrasNumber(extras, "mask", collision_layers::kDefault, node));
  body.animatable = extrasFlag(extras, "animatable", false);
  return body;
}

}  // namespace

// Builds the shape in the mesh's own coordinates. Only a box sets `centre` to something other than
// zero, because its size says nothing of where it lies; hulls and triangle meshes carry their
// position in their points.
ModelShape ModelReader::shapeOf(const std::string& kind, const Mesh& mesh, const std::string& node,
                                Vec3& centre) const {
  ModelShape shape;
  centre = Vec3(0.0f);
  if (kind == "box") {
    const Aabb box = mesh.bounds();
    shape.type = CollisionShape3D::Type::Box;
    centre = (box.min + box.max) * 0.5f;
    // A flat plane still needs a little thickness to stop a body.
    shape.size = glm::max(box.max - box.min, Vec3(0.01f));
    return shape;
  }
  auto points = std::make_shared<std::vector<Vec3>>();
  auto indices = std::make_shared<std::vector<int>>();
  for (const MeshSurface& s : mesh.surfaces) {
    // Indices count from the start of their own surface, so each is shifted by the points already
    // gathered: after a surface of 8 points, index 0 becomes 8.
    const int base = static_cast<int>(points->size());
    points->insert(points->end(), s.positions.begin(), s.positions.end());
    for (std::uint32_t i : s.indices) indices->push_back(base + static_cast<int>(i));
  }
  if (kind == "convex") {
    shape.type = CollisionShape3D::Type::ConvexHull;
  } else if (kind == "trimesh") {
    shape.type = CollisionShape3D::Type::TriangleMesh;
    // Only a triangle mesh keeps the indices; a hull is described by its points alone.
    shape.indices = std::move(indices);
  } else {
    throw ModelFault{node, "unknown collider kind '" + kind + "' (expected box, convex or trimesh)"};
  }
  shape.points = std::move(points);
  return shape;
}

// Turns the node itself into the body and hangs the shape, and where needed the visible mesh,
// below it as children. Without a `body` property the body is static.
void ModelReader::readCollider(const tinygltf::Node& source, NodeData& out, ModelNodeSetup& setup,
                               const Inherited& inherited, const Mat4& rootFromNode) {
  const std::string& name = out.name;
  const std::string kind = extrasText(source.extras, "collider", name);
  const std::string bodyKind = extrasText(source.extras, "body", name);
  if (kind.empty()) throw ModelFault{name, "'body' needs a 'collider' kind (box, convex or trimesh)"};
  if (!bodyKind.empty() && bodyKind != "static" && bodyKind != "area")
    throw ModelFault{name, "unknown body kind '" + bodyKind + "' (expected static or area)"};
  const bool area = bodyKind == "area";
  if (source.mesh < 0) throw ModelFault{name, "a collider needs a mesh to take its shape from"};
  if (area && kind == "trimesh") throw ModelFault{name, "an area cannot have a trimesh collider"};
  const ModelMesh& data = mesh(source.mesh, name);

  out.cls = type(area ? "Area3D" : "StaticBody3D");
  setup.body = bodyOf(source.extras, name);
  auto shapeSetup = std::make_shared<ModelNodeSetup>();
  // The box centre is written straight into the shape node's position, which puts the shape over
  // the mesh.
  shapeSetup->shape = shapeOf(kind, *data.mesh, name, shapeSetup->position);
  out.children.push_back(child("CollisionShape", "CollisionShape3D", std::move(shapeSetup)));
  if (extrasFlag(source.extras, "colliderOnly", false)) return;
  if (inherited.isStatic) {
    // Stores the address of the mesh data, which must therefore stay in place until batches() has
    // read it. The mesh is drawn from the batch, so the node gets no mesh child.
    batchables_.push_back({&data, rootFromNode, inherited.coarseDistance, inherited.lightLayers});
    return;
  }
  auto meshSetup = std::make_shared<ModelNodeSetup>();
  meshSetup->mesh = shownMesh(data, inherited);
  out.children.push_back(child("MeshInstance", "MeshInstance3D", std::move(meshSetup)));
}

}  // namespace gloam::gltf
