/*
 * Ties a mesh to a node, with one material and one optional texture override for each surface.
 * Data arrives through the "mesh" and "materials" properties, is parsed into temporary objects and
 * replaces the node's state only when all of it is valid. The materials and overrides are parallel
 * lists resized together, which lets surface lookups check one and index both. The mesh's local
 * bounds are kept from the moment it is set, so placing them in the world needs no walk over its
 * vertices.
 */
#include "gloam/render/mesh_instance_3d.h"

#include "gloam/core/class_info.h"
#include "gloam/scene/scene_tree.h"

namespace gloam {

namespace {

// Expects `out` to start empty, because its size doubles as the number of the entry named in an
// error. Each entry starts from a fresh Material, so omitted keys take defaults.
bool readMaterials(const Variant& data, std::vector<Material>& out, std::string& error) {
  if (data.type() != Variant::Type::List) {
    error = "materials must be a list of maps, one per surface";
    return false;
  }
  for (const Variant& entry : data.asArray()) {
    Material material;
    if (!Material::fromData(entry, material, error)) {
      error = "material " + std::to_string(out.size()) + ": " + error;
      return false;
    }
    out.push_back(std::move(material));
  }
  return true;
}

}  // namespace

// Reading "mesh" returns the map last accepted by setMeshData, not a description rebuilt from the
// mesh; a mesh given directly to setMesh does not show there.
const ClassInfo& MeshInstance3D::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<MeshInstance3D>("MeshInstance3D", &Node3D::staticClassInfo())
                                    .rawProperty(
                                        "mesh", Variant::Type::Map, [](const MeshInstance3D& m) { return m.meshData_; },
                                        [](MeshInstance3D& m, const Variant& v) { return m.setMeshData(v); })
                                    .rawProperty(
                                        "materials", Variant::Type::List,
                                        [](const MeshInstance3D& m) {
                                          Variant::Array out;
                                          for (const Material& material : m.materials_)
                                            out.push_back(material.toData());
                                          return Variant(std::move(out));
                                        },
                                        [](MeshInstance3D& m, const Variant& v) { return m.setMaterialsData(v); })
                                    .checkedBy("mesh", &Mesh::fromData)
                                    .checkedBy("materials", &readMaterials)
                                    .field("castShadow", &MeshInstance3D::castShadow)
                                    .field("lightLayers", &MeshInstance3D::lightLayers)
                                    .method("setSurfaceTexture", &MeshInstance3D::setSurfaceTexture)
                                    .method("setSurfaceShaderParameter", &MeshInstance3D::setSurfaceShaderParameter)
                                    .build();
  return info;
}

// Surfaces that remain keep their materials and overrides by index: going from 3 surfaces to 1
// keeps only the first, and growing adds defaults. A null mesh empties both lists.
void MeshInstance3D::setMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  meshBounds_ = mesh_ ? mesh_->bounds() : Aabb{};
  const std::size_t count = mesh_ ? mesh_->surfaces.size() : 0;
  materials_.resize(count);
  textureOverrides_.resize(count);
}

// The pointer lasts only until the material list is resized or replaced, as setMesh and
// setMaterialsData may do.
Material* MeshInstance3D::surfaceMaterial(std::size_t index) {
  return index < materials_.size() ? &materials_[index] : nullptr;
}

const Material* MeshInstance3D::surfaceMaterial(std::size_t index) const {
  return index < materials_.size() ? &materials_[index] : nullptr;
}

void MeshInstance3D::setSurfaceTexture(int surface, std::string resource) {
  if (surface < 0 || static_cast<std::size_t>(surface) >= textureOverrides_.size()) {
    // Outside a tree there is no console to write to, so the bad index is then ignored silently.
    if (tree()) tree()->console().line("MeshInstance3D '" + name() + "': no surface " + std::to_string(surface));
    return;
  }
  textureOverrides_[static_cast<std::size_t>(surface)] = std::move(resource);
}

// An empty override means none, so setting one to an empty string brings the material's own
// texture back.
std::string MeshInstance3D::surfaceTexture(int surface) const {
  if (surface < 0 || static_cast<std::size_t>(surface) >= materials_.size()) return {};
  const auto index = static_cast<std::size_t>(surface);
  return textureOverrides_[index].empty() ? materials_[index].albedoTexture : textureOverrides_[index];
}

void MeshInstance3D::setSurfaceShaderParameter(int surface, std::string name, Variant value) {
  // A negative surface turns into a huge index in the cast, fails surfaceMaterial's bound and is
  // ignored.
  if (Material* material = surfaceMaterial(static_cast<std::size_t>(surface))) {
    material->setShaderParameter(name, std::move(value));
  }
}

// Without a mesh the box shrinks to a single point at the node's position.
Aabb MeshInstance3D::worldBounds() const {
  if (!mesh_) {
    const Vec3 p = globalPosition();
    return {p, p};
  }
  return meshBounds_.transformed(globalTransform());
}

// A failure leaves the current mesh and its data in place; the error text is dropped here and only
// false is returned.
bool MeshInstance3D::setMeshData(const Variant& data) {
  auto mesh = std::make_shared<Mesh>();
  std::string error;
  if (!Mesh::fromData(data, *mesh, error)) return false;
  meshData_ = data;
  setMesh(std::move(mesh));
  return true;
}

// A list shorter than the current one is filled up with default materials, not with the old ones.
// Texture overrides survive, since they are only resized.
bool MeshInstance3D::setMaterialsData(const Variant& data) {
  std::vector<Material> read;
  std::string error;
  if (!readMaterials(data, read, error)) return false;
  // Scene files may list materials before or after the mesh; extra entries wait for surfaces.
  if (read.size() < materials_.size()) read.resize(materials_.size());
  materials_ = std::move(read);
  textureOverrides_.resize(materials_.size());
  return true;
}

}  // namespace gloam
