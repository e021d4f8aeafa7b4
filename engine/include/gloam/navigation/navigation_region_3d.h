#pragma once
// NavigationRegion3D: a navigation mesh built by Recast from the static geometry below it (the
// shapes of its StaticBody3D descendants, and of those below the nodes named in `sources`) when it
// enters the tree. Animatable bodies (doors) move, so they and what they carry are left out: a
// door shut at load must not wall off its doorway. The mesh is cached in a file beside the scene
// ("<scene>.<region name>.navcache" under the resource root, or `cacheFile`), reused while the
// geometry and parameters hash the same. Distances are in metres.
#include <memory>
#include <string>
#include <vector>

#include "gloam/scene/node3d.h"

namespace gloam {

class NavMesh;

class NavigationRegion3D : public Node3D {
  GLOAM_CLASS(NavigationRegion3D, Node3D)

 public:
  NavigationRegion3D();
  ~NavigationRegion3D() override;

  float cellSize = 0.2f;     ///< horizontal voxel size
  float cellHeight = 0.05f;  ///< vertical voxel size
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.35f;
  float agentMaxSlope = 45.0f;  ///< degrees
  int tileSize = 128;           ///< cells per tile side (25.6 m at 0.2 m cells); tiles build in parallel
  /// Resource-relative cache file ("Scenes/dev/street.navcache"); empty: derived from the scene.
  std::string cacheFile;
  /// Further subtrees baked with its own children: node paths from this region ("../House"), for
  /// static geometry that cannot sit below it. A path that names no node is reported at the bake.
  std::vector<std::string> sources;

  /// Builds (or loads from the cache) now; called on entering the tree. False with a console line
  /// when nothing walkable was found.
  bool bake();
  bool isBaked() const { return mesh_ != nullptr; }
  /// Whether the last bake came from the cache file.
  bool loadedFromCache() const { return fromCache_; }
  int polygonCount() const;

  /// The world-space triangles the mesh is built from (three points each).
  std::vector<Vec3> collectGeometry() const;
  /// Corner points of the shortest path (start and end included). A target off the mesh gives
  /// the nearest reachable point as the end; empty when either end is far from the mesh.
  std::vector<Vec3> findPath(Vec3 from, Vec3 to) const;
  /// The nearest point on the mesh within `reach` metres, or `point` itself when there is none.
  Vec3 closestPoint(Vec3 point, float reach = 5.0f) const;

  NavMesh* navMesh() const { return mesh_.get(); }

  void ready() override;

 private:
  std::string resolvedCacheFile() const;
  std::unique_ptr<NavMesh> mesh_;
  bool fromCache_ = false;
};

}  // namespace gloam
