#pragma once
// StaticBatch: merges the meshes of the MeshInstance3D nodes below it into one surface per
// material (with its node's shadow casting and light layers) and 64 m ground cell when it first
// enters the tree, so static scenery costs a few draw calls. Scene data: `type: StaticBatch` with the scenery as its
// children.
//
// The merged meshes are children "Batch0", "Batch1", ... of this node; each merged node keeps its
// name, transform and children but loses its mesh. Surfaces whose material has its own shader,
// and nodes that are hidden, are left alone. Put under it only what never moves, hides or changes
// its look: moving a merged node afterwards does not move what is drawn.
//
// A merged surface also gets coarse levels, drawn instead once the batch is `coarseDistance`
// metres or more away, or twice, four or eight times that (each where it saves enough triangles
// over the level before); each made so that from its distance it differs by under half a pixel.
// Models take the distance from the custom property `coarseDistance` of a static node (or the
// nearest ancestor giving one). 0 keeps full detail at every distance, as surfaces that glow
// (Material::glows) always do.
#include <cstddef>
#include <string>

#include "gloam/render/material.h"
#include "gloam/scene/node3d.h"

namespace gloam {

class StaticBatch : public Node3D {
  GLOAM_CLASS(StaticBatch, Node3D)

 public:
  StaticBatch() = default;

  /// Side of the square ground cells (x, z) a merged surface stays within, metres.
  float cellSize = 64.0f;
  /// Past the street the camera stands in: a pixel of a 360-row view at 70 degrees is about
  /// 0.12 m there; coarser levels take over at 60, 120 and 240 m.
  static constexpr float kDefaultCoarseDistance = 30.0f;
  /// Metres from the camera to a batch's bounds from which its first coarse level is drawn.
  float coarseDistance = kDefaultCoarseDistance;
  /// Whether `distance` can be a coarse distance: 0 (never) or a finite number of metres; else
  /// `error` says what it must be ("must be ...").
  static bool checkCoarseDistance(double distance, std::string& error);
  /// The coarse distance for a surface of `material`: what glows keeps its full shape (0), as its
  /// edges stand out from the dark at any distance.
  static float coarseDistanceFor(const Material& material, float distance) {
    return material.glows() ? 0.0f : distance;
  }
  /// Merges now (ready() does it once); returns the number of surfaces merged.
  std::size_t merge();

  void ready() override;

 private:
  bool merged_ = false;
};

}  // namespace gloam
