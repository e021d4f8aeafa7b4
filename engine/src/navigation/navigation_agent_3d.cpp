/*
 * Leads a parent node to a target over a region's navigation mesh, holding one Detour path
 * corridor between calls. Setting a target plans nothing by itself: the queries for the next
 * corner, the end, arrival and reachability go through ensurePath, which either adjusts the held
 * corridor to the parent's present position or has plan build a fresh one. A failed plan leaves
 * the corridor invalid, and the position queries then answer with the parent's own position.
 */
#include "gloam/navigation/navigation_agent_3d.h"

#include <DetourPathCorridor.h>

#include "gloam/core/class_info.h"
#include "gloam/navigation/navigation_map.h"
#include "gloam/navigation/navigation_region_3d.h"
#include "gloam/scene/node3d.h"
#include "nav_mesh.h"

namespace gloam {

namespace {

// Sizes both the corridor and the polygon buffer in plan. A longer route is cut here, and since
// its last polygon is then not the target's, it is treated as a partial path.
constexpr int kMaxCorridor = 256;
constexpr float kReplanDistance = 1.0f;  // metres the target may move before a fresh plan

float flatDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

// The polygon references in `corridor` mean something only in `mesh`, so ensurePath compares that
// pointer with the region's current mesh before using them.
struct AgentCorridor {
  dtPathCorridor corridor;
  const NavMesh* mesh = nullptr;
  bool valid = false;
  bool reachable = false;
  AgentCorridor() { corridor.init(kMaxCorridor); }
};

const ClassInfo& NavigationAgent3D::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<NavigationAgent3D>("NavigationAgent3D", &Node::staticClassInfo())
          .field("pathDesiredDistance", &NavigationAgent3D::pathDesiredDistance)
          .field("targetDesiredDistance", &NavigationAgent3D::targetDesiredDistance)
          .property("targetPosition", &NavigationAgent3D::targetPosition, &NavigationAgent3D::setTargetPosition)
          .readOnly("navigationFinished",
                    [](const NavigationAgent3D& a) { return const_cast<NavigationAgent3D&>(a).isNavigationFinished(); })
          .readOnly("distanceToTarget", &NavigationAgent3D::distanceToTarget)
          .method("getNextPathPosition", &NavigationAgent3D::getNextPathPosition)
          .method("isNavigationFinished", &NavigationAgent3D::isNavigationFinished)
          .method("isTargetReachable", &NavigationAgent3D::isTargetReachable)
          .method("getFinalPosition", &NavigationAgent3D::getFinalPosition)
          .build();
  return info;
}

NavigationAgent3D::NavigationAgent3D() : corridor_(std::make_unique<AgentCorridor>()) {}

NavigationAgent3D::NavigationAgent3D(std::string name)
    : Node(std::move(name)), corridor_(std::make_unique<AgentCorridor>()) {}

NavigationAgent3D::~NavigationAgent3D() = default;

void NavigationAgent3D::setTargetPosition(Vec3 target) {
  target_ = target;
  // The first target forces a plan. Later ones keep the corridor, leaving ensurePath to choose
  // between shifting its end and planning again.
  if (!hasTarget_) corridor_->valid = false;
  hasTarget_ = true;
}

Vec3 NavigationAgent3D::parentPosition() const {
  auto* body = dynamic_cast<const Node3D*>(parent());
  return body ? body->globalPosition() : Vec3(0.0f);
}

float NavigationAgent3D::distanceToTarget() const { return glm::distance(parentPosition(), target_); }

// Clears `valid` before anything can fail, so an early return leaves no half-made path in use.
void NavigationAgent3D::plan(Vec3 from) {
  AgentCorridor& c = *corridor_;
  c.valid = false;
  NavigationMap* map = tree() ? tree()->service<NavigationMap>() : nullptr;
  NavigationRegion3D* region = map ? map->regionFor(from) : nullptr;
  region_ = region;
  if (!region) return;
  const NavMesh& mesh = *region->navMesh();
  dtPolyRef start = 0, end = 0;
  Vec3 startPoint, endPoint;
  // The two ends get different reaches, 2 for the start and 25 for the target. A miss at either
  // end means no path.
  if (!mesh.nearest(from, 2.0f, start, startPoint) || !mesh.nearestWidening(target_, 25.0f, end, endPoint)) return;
  dtPolyRef polys[kMaxCorridor];
  int count = 0;
  auto& query = const_cast<NavMesh&>(mesh).query();
  query.findPath(start, end, &startPoint.x, &endPoint.x, &mesh.filter(), polys, &count, kMaxCorridor);
  if (count == 0) return;
  // A partial path ends on the polygon nearest the target: aim at its closest point to it.
  if (polys[count - 1] != end) query.closestPointOnPoly(polys[count - 1], &target_.x, &endPoint.x, nullptr);
  // reset sets the start point and a one-polygon path; setCorridor then replaces the path and the
  // end but leaves the start, so the order matters.
  c.corridor.reset(start, &startPoint.x);
  c.corridor.setCorridor(&endPoint.x, polys, count);
  c.mesh = &mesh;
  // Arriving on the end polygon is not enough, because endPoint was snapped to the mesh. With
  // targetDesiredDistance at 1, a target 3 m to the side of its snapped point counts as
  // unreachable.
  c.reachable = polys[count - 1] == end && flatDistance(endPoint, target_) <= targetDesiredDistance;
  c.valid = true;
  plannedTarget_ = target_;
}

bool NavigationAgent3D::ensurePath() {
  if (!hasTarget_) return false;
  AgentCorridor& c = *corridor_;
  const Vec3 from = parentPosition();
  // A rebake replaces the region's mesh, which makes the held references useless.
  const bool stale = !c.valid || !region_ || region_->navMesh() != c.mesh;
  if (stale || glm::distance(target_, plannedTarget_) > kReplanDistance) {
    plan(from);
    return c.valid;
  }
  auto& query = const_cast<NavMesh*>(c.mesh)->query();
  // findCorners starts from the corridor's own position, so that must follow the parent before
  // corners are asked for.
  c.corridor.movePosition(&from.x, &query, &c.mesh->filter());
  // plannedTarget_ stays as it was, so small moves add up: steps of 0.4 m in one direction shift
  // the end twice, and the third, at 1.2 m, brings a fresh plan.
  if (target_ != plannedTarget_) c.corridor.moveTargetPosition(&target_.x, &query, &c.mesh->filter());
  if (c.corridor.getPathCount() == 0) plan(from);
  return c.valid;
}

Vec3 NavigationAgent3D::getNextPathPosition() {
  const Vec3 from = parentPosition();
  if (!ensurePath()) return from;
  AgentCorridor& c = *corridor_;
  float corners[4 * 3];
  unsigned char flags[4];
  dtPolyRef polys[4];
  auto& query = const_cast<NavMesh*>(c.mesh)->query();
  const int count = c.corridor.findCorners(corners, flags, polys, 4, &query, &c.mesh->filter());
  for (int i = 0; i < count; ++i) {
    const Vec3 corner(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    // Skips corners already close enough, but not the last. With pathDesiredDistance 0.5 and
    // corners 0.2 and 3 m away, the second is returned.
    if (i + 1 == count || flatDistance(from, corner) > pathDesiredDistance) return corner;
  }
  // Reached only when findCorners gave no corner at all.
  return getFinalPosition();
}

// The corridor's end, which for a partial path is short of the target.
Vec3 NavigationAgent3D::getFinalPosition() {
  if (!ensurePath()) return parentPosition();
  const float* end = corridor_->corridor.getTarget();
  return Vec3(end[0], end[1], end[2]);
}

// Having no target or no path also counts as finished.
bool NavigationAgent3D::isNavigationFinished() {
  if (!hasTarget_) return true;
  if (!ensurePath()) return true;
  const Vec3 from = parentPosition();
  const Vec3 end = getFinalPosition();
  // Height is checked apart from flat distance, so standing right below an end on the floor above
  // is not arrival.
  return flatDistance(from, end) <= targetDesiredDistance && std::abs(from.y - end.y) < 2.0f;
}

bool NavigationAgent3D::isTargetReachable() { return ensurePath() && corridor_->reachable; }

}  // namespace gloam
