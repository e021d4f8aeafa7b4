// Meshes of a model: one engine surface per glTF primitive (triangles only), each with the
// material of its primitive. Missing normals are computed from the faces; missing UVs are zero.
#include <glm/geometric.hpp>

#include "model_reader.h"

namespace gloam::gltf {
namespace {

// Gives the accessor index, or -1 when the primitive lacks the attribute; callers test the sign.
int attribute(const tinygltf::Primitive& p, const char* name) {
  auto it = p.attributes.find(name);
  return it == p.attributes.end() ? -1 : it->second;
}

/// Area-weighted vertex normals of an indexed triangle list.
std::vector<Vec3> faceNormals(const MeshSurface& s) {
  std::vector<Vec3> normals(s.positions.size(), Vec3(0.0f));
  for (std::size_t i = 0; i + 2 < s.indices.size(); i += 3) {
    const Vec3& a = s.positions[s.indices[i]];
    // The cross product is twice as long as the triangle's area, so adding it unnormalized gives
    // large faces more weight.
    const Vec3 n = glm::cross(s.positions[s.indices[i + 1]] - a, s.positions[s.indices[i + 2]] - a);
    for (std::size_t k = 0; k < 3; ++k) normals[s.indices[i + k]] += n;
  }
  // A vertex used by no triangle, or only by ones without area, has a zero sum that cannot be
  // normalized; it points up instead.
  for (Vec3& n : normals) n = glm::length(n) > 0.0f ? glm::normalize(n) : Vec3(0.0f, 1.0f, 0.0f);
  return normals;
}

}  // namespace

MeshSurface ModelReader::surface(const tinygltf::Primitive& primitive, const std::string& node) const {
  // A mode of -1 stands for an unset one, which glTF defines as triangles.
  if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1)
    throw ModelFault{node,
                     "only triangle meshes are supported (primitive mode " + std::to_string(primitive.mode) + ")"};
  const int positions = attribute(primitive, "POSITION");
  if (positions < 0) throw ModelFault{node, "a primitive has no POSITION"};
  MeshSurface s;
  s.positions = readVec3(model_, positions, "POSITION", node);
  if (s.positions.empty()) throw ModelFault{node, "a primitive has no vertices"};
  if (primitive.indices >= 0) {
    s.indices = readIndices(model_, primitive.indices, s.positions.size(), node);
  } else {
    // Without indices each three vertices in order form a triangle: 6 vertices give indices 0 to
    // 5, while 7 are refused.
    if (s.positions.size() % 3 != 0) throw ModelFault{node, "the vertices are not whole triangles"};
    for (std::uint32_t i = 0; i < s.positions.size(); ++i) s.indices.push_back(i);
  }
  // The indices must be filled in by now, since faceNormals() walks them.
  if (const int normals = attribute(primitive, "NORMAL"); normals >= 0)
    s.normals = readVec3(model_, normals, "NORMAL", node);
  else
    s.normals = faceNormals(s);
  if (const int uvs = attribute(primitive, "TEXCOORD_0"); uvs >= 0)
    s.uvs = readVec2(model_, uvs, "TEXCOORD_0", node);
  else
    s.uvs.assign(s.positions.size(), Vec2(0.0f));
  // Runs last, when all four arrays are set.
  if (std::string fault = s.check(); !fault.empty()) throw ModelFault{node, "a primitive's " + fault};
  return s;
}

// The returned reference stays valid while more meshes are read, because a std::map does not move
// its entries; batchables_ keeps pointers to them.
const ModelMesh& ModelReader::mesh(int index, const std::string& node) {
  if (auto it = meshes_.find(index); it != meshes_.end()) return it->second;
  checkIndex(index, model_.meshes.size(), "mesh", node);
  const tinygltf::Mesh& source = model_.meshes[static_cast<std::size_t>(index)];
  if (source.primitives.empty()) throw ModelFault{node, "mesh '" + source.name + "' has no primitives"};
  auto built = std::make_shared<Mesh>();
  ModelMesh entry;
  for (const tinygltf::Primitive& p : source.primitives) {
    // The three lists grow together, so position i means the same surface in each. Code that pairs
    // surfaces with materials relies on this.
    built->surfaces.push_back(surface(p, node));
    entry.materials.push_back(material(p.material, node));
    entry.materialIndices.push_back(p.material);
  }
  entry.mesh = std::move(built);
  return meshes_.emplace(index, std::move(entry)).first->second;
}

}  // namespace gloam::gltf
