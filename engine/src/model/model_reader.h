#pragma once
// Turns a parsed glTF file into stored-scene data. One reader per import; it shares every mesh,
// texture and material it reads among the nodes that use them.
#include <tiny_gltf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gltf_access.h"
#include "model_node_setup.h"

namespace gloam {

class ClassRegistry;
class ModelTextures;
class Texture;

namespace gltf {

class ModelReader {
 public:
  ModelReader(const tinygltf::Model& model, std::string resource, std::filesystem::path resourceRoot,
              const ClassRegistry& classes, ModelTextures* sharedTextures);
  /// The model root (a Node3D named after the file) with the scene's nodes. Throws ModelFault.
  NodeData read();

 private:
  /// What a node's custom properties pass down to the nodes below it: `static` and
  /// `coarseDistance` (static_batch.h), `lightLayers` (MeshInstance3D::lightLayers).
  struct Inherited {
    bool isStatic = false;
    float coarseDistance = 0.0f;
    std::uint32_t lightLayers = 1;
  };
  /// A static node's mesh, to be merged into the batches with its place in the model.
  struct Batchable {
    const ModelMesh* mesh;
    Mat4 rootFromNode;
    float coarseDistance;
    std::uint32_t lightLayers;
  };

  // Nodes (model_reader.cpp).
  NodeData readNode(int index, const std::string& parentPath, const Mat4& rootFromParent, Inherited inherited,
                    int depth);
  void readMeshNode(const tinygltf::Node& source, NodeData& out, ModelNodeSetup& setup, const Mat4& rootFromNode,
                    const Inherited& inherited);
  /// The mesh a node shows as a node of its own (not merged), with the node's light layers.
  static ModelMesh shownMesh(const ModelMesh& data, const Inherited& inherited);
  void readLight(const tinygltf::Node& source, NodeData& out, ModelNodeSetup& setup);
  NodeData child(const std::string& name, const char* type, std::shared_ptr<ModelNodeSetup> setup) const;
  const ClassInfo* type(const char* name) const;

  // Colliders (model_colliders.cpp).
  void readCollider(const tinygltf::Node& source, NodeData& out, ModelNodeSetup& setup, const Inherited& inherited,
                    const Mat4& rootFromNode);
  ModelShape shapeOf(const std::string& kind, const Mesh& mesh, const std::string& node, Vec3& centre) const;

  // Materials and textures (model_materials.cpp).
  Material material(int index, const std::string& node);
  std::shared_ptr<Texture> texture(int index, const std::string& node);
  std::vector<std::uint8_t> imageBytes(const tinygltf::Image& image, const std::string& node) const;
  static std::shared_ptr<Texture> decode(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                         const std::string& node);

  // Meshes (model_meshes.cpp).
  const ModelMesh& mesh(int index, const std::string& node);
  MeshSurface surface(const tinygltf::Primitive& primitive, const std::string& node) const;

  // Animations and batches (model_animations.cpp, model_batches.cpp).
  std::vector<Animation> animations() const;
  NodeData batches() const;

  const tinygltf::Model& model_;
  std::string resource_;
  std::filesystem::path resourceRoot_;
  const ClassRegistry& classes_;
  ModelTextures* sharedTextures_;  ///< null: this model's images are its own
  std::map<int, std::shared_ptr<Texture>> textures_;
  std::map<int, ModelMesh> meshes_;
  std::set<int> coarsened_;             ///< meshes of moving nodes given their coarse levels
  std::vector<std::string> nodePaths_;  ///< path from the model root of each glTF node read
  std::vector<bool> staticNodes_;       ///< the glTF nodes whose meshes went into the batches
  std::vector<Batchable> batchables_;
};

}  // namespace gltf
}  // namespace gloam
