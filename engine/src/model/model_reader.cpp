/*
 * Builds the stored node tree of a model from its parsed glTF scene. read() walks the scene's
 * nodes depth first through readNode(), which gives each a name, a transform and at most one role:
 * collider, mesh or light. Static meshes are not shown by their own nodes but collected in
 * batchables_ with their place in the model. Animations and batches follow after the walk, as they
 * concern the model as a whole, and become extra children of the root. A fault throws ModelFault
 * and ends the import, so no partial tree is returned.
 */
#include "model_reader.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "coarse_surface.h"
#include "gloam/core/class_registry.h"
#include "gloam/model/static_batch.h"
#include "gloam/scene/node3d.h"

namespace gloam::gltf {
namespace {

// Deeper hierarchies than this are taken for a damaged file rather than followed.
constexpr int kMaxDepth = 256;

// A list of any length but three, such as the empty one of a property the file leaves out, gives
// the fallback.
Vec3 vec3Of(const std::vector<double>& v, Vec3 fallback) {
  if (v.size() != 3) return fallback;
  return Vec3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
}

// glTF stores x, y, z, w while glm's constructor takes w first: {0, 0, 0, 1} becomes quat(1, 0, 0,
// 0), the identity, which is also the result for a missing rotation.
glm::quat quatOf(const std::vector<double>& v) {
  if (v.size() != 4) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return glm::normalize(glm::quat(static_cast<float>(v[3]), static_cast<float>(v[0]), static_cast<float>(v[1]),
                                  static_cast<float>(v[2])));
}

/// Sets the setup's transform from the node's matrix or TRS; returns the local matrix.
Mat4 readTransform(const tinygltf::Node& source, const std::string& name, ModelNodeSetup& setup) {
  Vec3 translation = vec3Of(source.translation, Vec3(0.0f));
  glm::quat rotation = quatOf(source.rotation);
  Vec3 scale = vec3Of(source.scale, Vec3(1.0f));
  // A full matrix takes the place of the separate parts. It is split because a node stores only
  // position, rotation and scale; skew and perspective are dropped.
  if (source.matrix.size() == 16) {
    Mat4 m = glm::make_mat4(source.matrix.data());
    Vec3 skew;
    Vec4 perspective;
    glm::decompose(m, scale, rotation, translation, skew, perspective);
  }
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(translation[i]) || !std::isfinite(scale[i]) || !std::isfinite(rotation[i]) ||
        !std::isfinite(rotation.w))
      throw ModelFault{name, "the transform is not finite"};
  setup.position = translation;
  setup.rotation = matrixToEulerDegrees(glm::mat4_cast(rotation));
  setup.scale = scale;
  // Rebuilt from the parts instead of returning the file's matrix, so any dropped skew is missing
  // here too and batched meshes lie where the node's own transform puts them.
  return glm::translate(Mat4(1.0f), translation) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), scale);
}

// Node paths join names with '/', so a name holding one would make a path ambiguous.
void checkName(const std::string& name, const std::string& node) {
  if (name.find_first_of("/:") != std::string::npos) throw ModelFault{node, "a node name must not hold '/' or ':'"};
  if (name == "." || name == "..") throw ModelFault{node, "'" + name + "' is not a node name"};
}

/// "spawnPoints, lamps" -> {"spawnPoints", "lamps"}: names split at commas and spaces.
std::vector<std::string> groupsOf(const std::string& text) {
  std::vector<std::string> groups;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(", ", at)) != std::string::npos) {
    // After the last name there is no separator and end is npos: substr() then takes the rest, and
    // the next search from npos ends the loop. For "a, b" the names start at 0 and 3.
    const std::size_t end = text.find_first_of(", ", at);
    groups.push_back(text.substr(at, end - at));
    at = end;
  }
  return groups;
}

// Compares each child with those before it, then descends. It runs after the root has received its
// extra children, so a top-level model node named "AnimationPlayer" clashes when the model also
// has clips.
void checkSiblings(const NodeData& node) {
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j)
      if (node.children[i].name == node.children[j].name)
        throw ModelFault{node.children[i].name, "two nodes of '" + node.name + "' share this name"};
    checkSiblings(node.children[i]);
  }
}

}  // namespace

ModelReader::ModelReader(const tinygltf::Model& model, std::string resource, std::filesystem::path resourceRoot,
                         const ClassRegistry& classes, ModelTextures* sharedTextures)
    : model_(model),
      resource_(std::move(resource)),
      resourceRoot_(std::move(resourceRoot)),
      classes_(classes),
      sharedTextures_(sharedTextures) {}

// The fault carries no node name, as a missing type concerns the engine and not one node;
// importModel() then leaves the node out of its message.
const ClassInfo* ModelReader::type(const char* name) const {
  const ClassInfo* info = classes_.find(name);
  if (!info) throw ModelFault{"", std::string("the engine type '") + name + "' is not registered"};
  return info;
}

NodeData ModelReader::child(const std::string& name, const char* typeName,
                            std::shared_ptr<ModelNodeSetup> setup) const {
  NodeData out;
  out.name = name;
  out.cls = type(typeName);
  out.setup = std::move(setup);
  return out;
}

NodeData ModelReader::read() {
  if (model_.scenes.empty()) throw ModelFault{"", "the file holds no scene"};
  // A file that names no default scene uses its first.
  const int sceneIndex = model_.defaultScene >= 0 ? model_.defaultScene : 0;
  checkIndex(sceneIndex, model_.scenes.size(), "scene", "");
  NodeData root = child(std::filesystem::path(resource_).stem().string(), "Node3D", nullptr);
  // Both lists are indexed by glTF node and must be sized before the walk. An empty path marks a
  // node not yet read, which readNode() uses to spot repeats.
  nodePaths_.assign(model_.nodes.size(), std::string());
  staticNodes_.assign(model_.nodes.size(), false);
  for (int index : model_.scenes[static_cast<std::size_t>(sceneIndex)].nodes)
    root.children.push_back(readNode(index, "", Mat4(1.0f), {false, StaticBatch::kDefaultCoarseDistance, 1}, 0));
  std::vector<Animation> clips = animations();
  if (!clips.empty()) {
    auto setup = std::make_shared<ModelNodeSetup>();
    // Held as one constant list, so instances of the model share the clips in their setup.
    setup->animations = std::make_shared<const std::vector<Animation>>(std::move(clips));
    root.children.push_back(child("AnimationPlayer", "AnimationPlayer", std::move(setup)));
  }
  if (!batchables_.empty()) root.children.push_back(batches());
  checkSiblings(root);
  return root;
}

// Reads one node and, through itself, its whole subtree. The inherited settings come by value, so
// what a node changes reaches its descendants but not its siblings.
NodeData ModelReader::readNode(int index, const std::string& parentPath, const Mat4& rootFromParent,
                               Inherited inherited, int depth) {
  checkIndex(index, model_.nodes.size(), "node", parentPath);
  const auto at = static_cast<std::size_t>(index);
  const tinygltf::Node& source = model_.nodes[at];
  const std::string name = source.name.empty() ? "Node" + std::to_string(index) : source.name;
  // A path already set means the node was reached before, by a loop or through a second parent;
  // both are refused. The depth limit also bounds the recursion.
  if (!nodePaths_[at].empty() || depth > kMaxDepth) throw ModelFault{name, "the node hierarchy has a cycle"};
  checkName(name, name);
  nodePaths_[at] = parentPath.empty() ? name : parentPath + "/" + name;

  auto setup = std::make_shared<ModelNodeSetup>();
  const Mat4 rootFromNode = rootFromParent * readTransform(source, name, *setup);
  // Static can be switched on further down but not off by a false value: a child of a static node
  // stays static unless it starts hidden.
  inherited.isStatic = inherited.isStatic || extrasFlag(source.extras, "static", false);
  const double distance = extrasReal(source.extras, "coarseDistance", inherited.coarseDistance, name);
  if (std::string fault; !StaticBatch::checkCoarseDistance(distance, fault))
    throw ModelFault{name, "custom property 'coarseDistance' " + fault};
  inherited.coarseDistance = static_cast<float>(distance);
  inherited.lightLayers =
      static_cast<std::uint32_t>(extrasNumber(source.extras, "lightLayers", inherited.lightLayers, name));
  // The tree node and this function share one setup object, so the visibility, mesh or light set
  // below still reaches it.
  NodeData out = child(name, "Node3D", setup);
  out.groups = groupsOf(extrasText(source.extras, "groups", name));
  setup->visible = !extrasFlag(source.extras, "hidden", false);
  // What starts hidden is shown later by the game: it keeps its own meshes.
  if (!setup->visible) inherited.isStatic = false;
  staticNodes_[at] = inherited.isStatic;
  // The first match wins: a node with a mesh and a light gets the mesh only, and a collider or
  // body property sends the node to readCollider() instead.
  if (!extrasText(source.extras, "collider", name).empty() || source.extras.Has("body"))
    readCollider(source, out, *setup, inherited, rootFromNode);
  else if (source.mesh >= 0)
    readMeshNode(source, out, *setup, rootFromNode, inherited);
  else if (source.extensions.count("KHR_lights_punctual"))
    readLight(source, out, *setup);
  for (int c : source.children) out.children.push_back(readNode(c, nodePaths_[at], rootFromNode, inherited, depth + 1));
  return out;
}

void ModelReader::readMeshNode(const tinygltf::Node& source, NodeData& out, ModelNodeSetup& setup,
                               const Mat4& rootFromNode, const Inherited& inherited) {
  const ModelMesh& data = mesh(source.mesh, out.name);
  // A static node stays a plain Node3D without a mesh of its own, and its children can still hang
  // below it. The stored pointer refers to the entry in meshes_, which stays in place.
  if (inherited.isStatic) {
    batchables_.push_back({&data, rootFromNode, inherited.coarseDistance, inherited.lightLayers});
    return;
  }
  out.cls = type("MeshInstance3D");
  // A mesh that moves or changes is drawn as it is, so it gets its coarse levels here, once, for
  // the distance of the first node that shows it. The reader made the mesh and no scene holds it
  // yet; static batches copy only its full triangles.
  if (coarsened_.insert(source.mesh).second) {
    // The cast is valid because mesh() created the object as a non-const Mesh and only stores it
    // behind a pointer to const.
    auto& surfaces = std::const_pointer_cast<Mesh>(data.mesh)->surfaces;
    for (std::size_t i = 0; i < surfaces.size(); ++i)
      addCoarseLevels(surfaces[i], StaticBatch::coarseDistanceFor(data.materials[i], inherited.coarseDistance));
  }
  setup.mesh = shownMesh(data, inherited);
}

// Works on a copy, so the cached entry keeps its default layers and two nodes can show one mesh
// with different ones. The geometry stays shared through the pointer.
ModelMesh ModelReader::shownMesh(const ModelMesh& data, const Inherited& inherited) {
  ModelMesh shown = data;
  shown.lightLayers = inherited.lightLayers;
  return shown;
}

void ModelReader::readLight(const tinygltf::Node& source, NodeData& out, ModelNodeSetup& setup) {
  const tinygltf::Value& ext = source.extensions.at("KHR_lights_punctual");
  if (!ext.Has("light") || !ext.Get("light").IsNumber())
    throw ModelFault{out.name, "the light extension names no light"};
  const int index = ext.Get("light").GetNumberAsInt();
  checkIndex(index, model_.lights.size(), "light", out.name);
  const tinygltf::Light& light = model_.lights[static_cast<std::size_t>(index)];
  if (light.type != "point" && light.type != "spot")
    throw ModelFault{out.name, "'" + light.type + "' lights are not imported (point and spot are)"};
  ModelLight data;
  data.spot = light.type == "spot";
  const auto& c = light.color;
  if (c.size() == 3)
    data.color = Color{static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), 1.0f};
  // The exporter writes candela (watts / 4 pi * 683); a tenth of the lamp's watts is the energy.
  const double watts = light.intensity * 4.0 * 3.14159265358979 / 683.0;
  // An "energy" property overrides the derived value. For example, 1000 candela are about 18.4
  // watts and give an energy of about 1.84.
  data.energy = static_cast<float>(extrasReal(source.extras, "energy", watts / 10.0, out.name));
  // A range of zero or less means the file sets none, and 10 is used unless a "range" property
  // says otherwise.
  data.range = static_cast<float>(extrasReal(source.extras, "range", light.range > 0.0 ? light.range : 10.0, out.name));
  if (data.spot) {
    // The fallback is 45 degrees in radians. It also keeps the division below away from zero.
    const double outer = light.spot.outerConeAngle > 0.0 ? light.spot.outerConeAngle : 0.785398;
    data.spotAngle = static_cast<float>(glm::degrees(outer));
    // Softness is the share of the cone over which the light fades: inner 0.4 and outer 0.8 give
    // 0.5, an inner angle of 0 gives 1, and one at or beyond the outer gives 0.
    data.spotSoftness = static_cast<float>(std::clamp(1.0 - light.spot.innerConeAngle / outer, 0.0, 1.0));
  }
  out.cls = type(data.spot ? "SpotLight3D" : "OmniLight3D");
  setup.light = data;
}

}  // namespace gloam::gltf
