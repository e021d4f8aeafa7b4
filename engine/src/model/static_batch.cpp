/*
 * Combines the meshes below a node into merged ones when the node becomes ready. merge() first
 * gathers the visible mesh instances, then sorts their surfaces into looks and feeds each to a
 * MeshMerger in the batch's own space. Only after that does it add nodes for the merged surfaces,
 * so one pass cannot gather its own output. The look index ties the halves together: it goes in
 * with a surface and comes back with a batch.
 */
#include "gloam/model/static_batch.h"

#include <cmath>
#include <glm/matrix.hpp>

#include "gloam/core/class_registry.h"
#include "gloam/render/mesh_instance_3d.h"
#include "mesh_merge.h"

namespace gloam {
namespace {

// Compares field by field. A Material field that affects drawing has to be listed here, or
// surfaces that differ in it would share a look and all be drawn with the first one's material.
bool sameLook(const Material& a, const Material& b) {
  return a.albedoColor == b.albedoColor && a.albedoTexture == b.albedoTexture &&
         a.albedoTextureData == b.albedoTextureData && a.uvScale == b.uvScale && a.emission == b.emission &&
         a.emissionEnergy == b.emissionEnergy && a.roughness == b.roughness && a.unshaded == b.unshaded &&
         a.transparent == b.transparent && a.doubleSided == b.doubleSided && a.castShadow == b.castShadow;
}

/// Surfaces with their own shader or a swapped texture keep their node: the game may change them.
bool mergeable(MeshInstance3D& instance) {
  // One such surface keeps the whole instance out, because merge() later removes its mesh as a
  // unit.
  for (std::size_t s = 0; s < instance.surfaceCount(); ++s) {
    const Material& material = *instance.surfaceMaterial(s);
    if (!material.shader.empty() || instance.surfaceTexture(static_cast<int>(s)) != material.albedoTexture)
      return false;
  }
  return true;
}

/// The mesh instances to merge, depth first; nested batches merge their own.
void collect(Node& node, std::vector<MeshInstance3D*>& out) {
  for (const auto& child : node.children()) {
    if (dynamic_cast<StaticBatch*>(child.get())) continue;
    // The continue also skips the recursion, so a hidden node takes its whole subtree out of the
    // merge.
    if (auto* spatial = dynamic_cast<Node3D*>(child.get()); spatial && !spatial->visible()) continue;
    if (auto* instance = dynamic_cast<MeshInstance3D*>(child.get()); instance && instance->mesh())
      out.push_back(instance);
    collect(*child, out);
  }
}

}  // namespace

const ClassInfo& StaticBatch::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<StaticBatch>("StaticBatch", &Node3D::staticClassInfo())
                                    .field("cellSize", &StaticBatch::cellSize)
                                    .field("coarseDistance", &StaticBatch::coarseDistance)
                                    .checked("coarseDistance",
                                             [](const Variant& value, std::string& error) {
                                               // The -1.0 handed to asFloat is outside the accepted
                                               // range, so it is refused if it comes back.
                                               if (checkCoarseDistance(value.asFloat(-1.0), error)) return true;
                                               error = "coarseDistance " + error;
                                               return false;
                                             })
                                    .build();
  return info;
}

bool StaticBatch::checkCoarseDistance(double distance, std::string& error) {
  if (std::isfinite(distance) && distance >= 0.0) return true;
  error = "must be 0 (never) or a distance in metres";
  return false;
}

void StaticBatch::ready() {
  if (!merged_) merge();
}

std::size_t StaticBatch::merge() {
  // Set before the work, so a merge() called ahead of ready() is not repeated there.
  merged_ = true;
  std::vector<MeshInstance3D*> instances;
  collect(*this, instances);
  MeshMerger merger(cellSize > 0.0f ? cellSize : 64.0f);
  // A look is a material, whether the node casts shadows and the layers lights see it on: all
  // decide how a surface is drawn.
  struct Look {
    Material material;
    bool castShadow;
    std::uint32_t lightLayers;
  };
  std::vector<Look> looks;
  // The merged nodes are added under this one, so vertices must be in its space, not the world's.
  const Mat4 batchFromWorld = glm::inverse(globalTransform());
  std::size_t mergedSurfaces = 0;
  for (MeshInstance3D* instance : instances) {
    if (!mergeable(*instance)) continue;
    const Mesh& mesh = *instance->mesh();
    for (std::size_t s = 0; s < mesh.surfaces.size(); ++s) {
      const Material& material = *instance->surfaceMaterial(s);
      std::size_t look = 0;
      // Without a match, look ends at looks.size(), which is the index the push below fills: with
      // two looks stored, the new one is looks[2].
      while (look < looks.size() &&
             !(sameLook(looks[look].material, material) && looks[look].castShadow == instance->castShadow &&
               looks[look].lightLayers == instance->lightLayers))
        ++look;
      if (look == looks.size()) looks.push_back({material, instance->castShadow, instance->lightLayers});
      merger.add(mesh.surfaces[s], batchFromWorld * instance->globalTransform(), look,
                 coarseDistanceFor(material, coarseDistance));
      ++mergedSurfaces;
    }
    // The node stays in the tree but gives up its mesh, or its surfaces would be drawn twice.
    instance->setMesh(nullptr);
  }
  std::size_t count = 0;
  for (MeshMerger::Batch& batch : merger.take()) {
    auto mesh = std::make_shared<Mesh>();
    mesh->surfaces.push_back(std::move(batch.surface));
    auto* node = add<MeshInstance3D>();
    node->setName("Batch" + std::to_string(count++));
    node->setMesh(std::move(mesh));
    *node->surfaceMaterial(0) = looks[batch.look].material;
    node->castShadow = looks[batch.look].castShadow;
    node->lightLayers = looks[batch.look].lightLayers;
  }
  // Counts the source surfaces that went in, not the batches that came out.
  return mergedSurfaces;
}

}  // namespace gloam
