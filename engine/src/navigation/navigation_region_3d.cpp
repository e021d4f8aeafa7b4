/*
 * Turns the collision triangles of static bodies into a navigation mesh and answers path and
 * nearest-point questions from it. bake gathers the triangles, hashes them with the build settings
 * and first tries the tiles in the cache file; without a mesh from there it builds the tiles and
 * writes them back. ready bakes and then adds the region to the tree's navigation map, through
 * which agents find it.
 */
#include "gloam/navigation/navigation_region_3d.h"

#include "gloam/core/class_info.h"
#include "gloam/navigation/navigation_map.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/physics/static_body_3d.h"
#include "gloam/scene/scene_library.h"
#include "nav_cache.h"
#include "nav_mesh.h"
#include "nav_mesh_builder.h"

namespace gloam {

namespace {

// The shapes of the static bodies at and below `node`. A body that moves (a door) is left out with
// everything on it: baked where it stands at load, a shut door would cut the mesh for good.
void collectStatic(const Node& node, std::vector<Vec3>& out) {
  if (auto* body = dynamic_cast<const StaticBody3D*>(&node)) {
    if (body->animatable) return;
    // Triangles are added from a static body's own child list only, so the recursion below, which
    // passes the same shapes again, does not add them twice.
    for (const auto& part : body->children())
      if (auto* shape = dynamic_cast<const CollisionShape3D*>(part.get()); shape && !shape->disabled())
        shape->appendWorldTriangles(out);
  }
  for (const auto& child : node.children()) collectStatic(*child, out);
}

}  // namespace

const ClassInfo& NavigationRegion3D::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<NavigationRegion3D>("NavigationRegion3D", &Node3D::staticClassInfo())
                                    .field("cellSize", &NavigationRegion3D::cellSize)
                                    .field("cellHeight", &NavigationRegion3D::cellHeight)
                                    .field("agentRadius", &NavigationRegion3D::agentRadius)
                                    .field("agentHeight", &NavigationRegion3D::agentHeight)
                                    .field("agentMaxClimb", &NavigationRegion3D::agentMaxClimb)
                                    .field("agentMaxSlope", &NavigationRegion3D::agentMaxSlope)
                                    .field("tileSize", &NavigationRegion3D::tileSize)
                                    .field("cacheFile", &NavigationRegion3D::cacheFile)
                                    .field("sources", &NavigationRegion3D::sources)
                                    .readOnly("polygonCount", &NavigationRegion3D::polygonCount)
                                    .readOnly("loadedFromCache", &NavigationRegion3D::loadedFromCache)
                                    .method("bake", &NavigationRegion3D::bake)
                                    .build();
  return info;
}

NavigationRegion3D::NavigationRegion3D() = default;

NavigationRegion3D::~NavigationRegion3D() = default;

int NavigationRegion3D::polygonCount() const { return mesh_ ? mesh_->polygonCount() : 0; }

// Returns three points per triangle. Sources that do not resolve are passed over here; bake names
// them on the console first.
std::vector<Vec3> NavigationRegion3D::collectGeometry() const {
  std::vector<Vec3> triangles;
  collectStatic(*this, triangles);
  for (const std::string& source : sources)
    if (const Node* node = getNode(source)) collectStatic(*node, triangles);
  return triangles;
}

// An explicit cacheFile wins. Otherwise the nearest node upwards with a scene file gives the name:
// region "Nav" in "levels/a.scene" yields "levels/a.scene.Nav.navcache". Empty means no caching.
std::string NavigationRegion3D::resolvedCacheFile() const {
  if (!cacheFile.empty()) return cacheFile;
  for (const Node* n = this; n; n = n->parent())
    if (!n->sceneFile().empty()) return n->sceneFile() + "." + name() + ".navcache";
  return {};
}

// Returns whether a mesh exists afterwards. The old mesh is destroyed on the way, so pointers to
// it must not be kept across a call.
bool NavigationRegion3D::bake() {
  for (const std::string& source : sources)
    if (!getNode(source) && tree()) tree()->console().line("navigation: " + path() + ": no source node " + source);
  const std::vector<Vec3> triangles = collectGeometry();
  // tileSize is clamped before hashing, so 8 and 16 make the same settings and the same hash. The
  // field itself keeps its value.
  NavBuildSettings settings{
      cellSize, cellHeight, agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, std::clamp(tileSize, 16, 256)};
  const std::uint64_t hash = hashNavInput(triangles, settings);
  const std::string cache = resolvedCacheFile();
  // Stays empty without a tree, a resource root or a cache name, and the cache is then neither
  // read nor written.
  std::filesystem::path file;
  if (!cache.empty() && tree() && !tree()->scenes().resourceRoot().empty())
    file = tree()->scenes().resourceRoot() / cache;
  std::string refused;
  mesh_.reset();
  std::optional<NavBuildResult> built = file.empty() ? std::nullopt : readNavCache(file, hash, refused);
  // A result without tiles is not used, nor reported as refused; the scene is built instead.
  if (built && !built->tiles.empty()) mesh_ = NavMesh::create(built->params, built->tiles);
  if (built && !built->tiles.empty() && !mesh_) refused = "Detour refused its tiles";
  // Set before the build, because it decides both whether to build and whether there is something
  // new to write.
  fromCache_ = mesh_ != nullptr;
  if (!refused.empty() && tree())
    tree()->console().line("navigation: " + path() + ": ignored the cache " + file.string() + " (" + refused +
                           "); rebuilt from the scene");
  if (!fromCache_) {
    built = buildNavTiles(triangles, settings);
    mesh_ = built->tiles.empty() ? nullptr : NavMesh::create(built->params, built->tiles);
  }
  if (!mesh_) {
    if (tree())
      tree()->console().line("navigation: " + path() + ": nothing walkable in " + std::to_string(triangles.size() / 3) +
                             " triangles");
    return false;
  }
  // Written last, once Detour has accepted the tiles, so a set it refuses does not reach the file.
  // A failed write is reported but bake still succeeds.
  if (!fromCache_ && !file.empty() && !writeNavCache(file, hash, *built) && tree())
    tree()->console().line("navigation: " + path() + ": cannot write " + file.string());
  return true;
}

std::vector<Vec3> NavigationRegion3D::findPath(Vec3 from, Vec3 to) const {
  return mesh_ ? mesh_->findPath(from, to) : std::vector<Vec3>{};
}

// Gives back the point itself when there is no mesh or nothing within reach.
Vec3 NavigationRegion3D::closestPoint(Vec3 point, float reach) const {
  dtPolyRef ref = 0;
  Vec3 onMesh;
  return mesh_ && mesh_->nearest(point, reach, ref, onMesh) ? onMesh : point;
}

// The region joins the map even if the bake found nothing: regionFor skips it while unbaked, and a
// later successful bake needs no new registration.
void NavigationRegion3D::ready() {
  bake();
  if (auto* map = tree()->service<NavigationMap>()) map->addRegion(*this);
}

}  // namespace gloam
