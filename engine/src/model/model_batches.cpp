// The static batch of a model: the meshes of nodes marked `static` merged per file material, light
// layers and ground cell into MeshInstance3D nodes under "StaticBatch".
#include <cstdint>
#include <map>
#include <utility>

#include "gloam/model/static_batch.h"
#include "mesh_merge.h"
#include "model_reader.h"

namespace gloam::gltf {
namespace {

constexpr float kCellSize = 64.0f;

}  // namespace

NodeData ModelReader::batches() const {
  MeshMerger merger(kCellSize);
  // A look is a file material on some light layers: both decide how a surface is drawn.
  std::map<std::pair<int, std::uint32_t>, std::size_t> lookOf;
  std::vector<std::pair<const Material*, std::uint32_t>> looks;
  for (const Batchable& b : batchables_) {
    for (std::size_t s = 0; s < b.mesh->mesh->surfaces.size(); ++s) {
      const int material = b.mesh->materialIndices[s];
      auto [it, added] = lookOf.emplace(std::pair(material, b.lightLayers), looks.size());
      if (added) looks.emplace_back(&b.mesh->materials[s], b.lightLayers);
      merger.add(b.mesh->mesh->surfaces[s], b.rootFromNode, it->second,
                 StaticBatch::coarseDistanceFor(b.mesh->materials[s], b.coarseDistance));
    }
  }
  NodeData batch = child("StaticBatch", "Node3D", nullptr);
  for (MeshMerger::Batch& merged : merger.take()) {
    auto mesh = std::make_shared<Mesh>();
    mesh->surfaces.push_back(std::move(merged.surface));
    auto setup = std::make_shared<ModelNodeSetup>();
    setup->mesh = ModelMesh{std::move(mesh), {*looks[merged.look].first}, {}, looks[merged.look].second};
    batch.children.push_back(
        child("Batch" + std::to_string(batch.children.size()), "MeshInstance3D", std::move(setup)));
  }
  return batch;
}

}  // namespace gloam::gltf
