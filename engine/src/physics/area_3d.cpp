/*
 * Remembers which bodies and areas are inside an area, in order of entry, and turns differences
 * between ticks into entered and exited signals. updateOverlaps takes the complete present lists;
 * if they hold nothing new it returns at once, otherwise diff brings the stored lists up to date
 * and the signals go out afterwards. The lists hold references that go empty when a node is freed,
 * so readers must test them.
 */
#include "gloam/physics/area_3d.h"

#include <algorithm>

#include "gloam/core/class_info.h"

namespace gloam {

namespace {

// Skips freed nodes without erasing them, since its callers are const; diff does the erasing.
std::vector<Node*> live(const std::vector<NodeRef<CollisionObject3D>>& refs) {
  std::vector<Node*> out;
  for (const auto& ref : refs)
    if (ref) out.push_back(ref.get());
  return out;
}

std::vector<std::string> namesOf(const std::vector<Node*>& nodes) {
  std::vector<std::string> names;
  for (Node* node : nodes) names.push_back(node->name());
  return names;
}

}  // namespace

const ClassInfo& Area3D::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<Area3D>("Area3D", &CollisionObject3D::staticClassInfo())
          .field("monitoring", &Area3D::monitoring)
          .field("monitorable", &Area3D::monitorable)
          .readOnly("overlappingBodyNames", [](const Area3D& a) { return namesOf(a.overlappingBodies()); })
          .readOnly("overlappingBodyCount",
                    [](const Area3D& a) { return static_cast<int>(a.overlappingBodies().size()); })
          .method("overlappingBodies", &Area3D::overlappingBodies)
          .method("overlappingAreas", &Area3D::overlappingAreas)
          .signal("bodyEntered", &Area3D::bodyEntered)
          .signal("bodyExited", &Area3D::bodyExited)
          .signal("areaEntered", &Area3D::areaEntered)
          .signal("areaExited", &Area3D::areaExited)
          .build();
  return info;
}

std::vector<Node*> Area3D::overlappingBodies() const { return live(bodies_); }

std::vector<Node*> Area3D::overlappingAreas() const { return live(areas_); }

bool Area3D::overlapsBody(const Node* body) const {
  return std::any_of(bodies_.begin(), bodies_.end(), [&](const auto& ref) { return ref.get() == body; });
}

// Brings `inside` to match `now` in place and returns what changed. With {A, B} inside and {C, B}
// now, A ended, C began and `inside` becomes {B, C}.
Area3D::Changes Area3D::diff(std::vector<NodeRef<CollisionObject3D>>& inside,
                             const std::vector<CollisionObject3D*>& now) {
  Changes changes;
  // A freed body simply drops out: there is no node left to name in a notice.
  std::erase_if(inside, [](const auto& ref) { return !ref; });
  for (const auto& ref : inside)
    if (std::find(now.begin(), now.end(), ref.get()) == now.end()) changes.ended.push_back(ref.get());
  for (CollisionObject3D* object : now) {
    const bool known = std::any_of(inside.begin(), inside.end(), [&](const auto& ref) { return ref.get() == object; });
    if (!known) changes.began.push_back(object);
  }
  // Keep the order of entry: survivors first, then the newcomers.
  std::erase_if(inside, [&](const auto& ref) { return std::find(now.begin(), now.end(), ref.get()) == now.end(); });
  inside.insert(inside.end(), changes.began.begin(), changes.began.end());
  return changes;
}

namespace {

// The same live objects, in any order (the pass meets them in the broadphase's): nothing began
// or ended, the usual tick. Neither list holds one twice.
bool unchanged(const std::vector<NodeRef<CollisionObject3D>>& inside, const std::vector<CollisionObject3D*>& now) {
  // Freed references still count here: {A, freed} against {A} differs in size, so diff gets to
  // drop the empty one.
  if (inside.size() != now.size()) return false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (!now[i]) return false;
    // Matching slots settle the common case cheaply; the search below runs only where the order
    // differs.
    if (inside[i].get() == now[i]) continue;
    // One direction is enough: with equal sizes and no duplicates, finding each present object
    // inside means the two lists hold the same set.
    if (std::none_of(inside.begin(), inside.end(), [&](const auto& ref) { return ref.get() == now[i]; })) return false;
  }
  return true;
}

}  // namespace

void Area3D::updateOverlaps(const std::vector<CollisionObject3D*>& bodies,
                            const std::vector<CollisionObject3D*>& areas) {
  if (unchanged(bodies_, bodies) && unchanged(areas_, areas)) return;
  // Both lists are updated before a signal goes out, so a listener to bodyExited that asks for the
  // overlapping areas already sees the new state. The changes are local copies, which a listener
  // cannot disturb.
  const Changes bodyChanges = diff(bodies_, bodies);
  const Changes areaChanges = diff(areas_, areas);
  NodeRef<Area3D> self(this);
  // Listeners may free nodes (at the end of the frame) or this area: check before each notice.
  auto send = [&](Signal<Node*>& signal, const std::vector<NodeRef<CollisionObject3D>>& nodes) {
    for (const auto& node : nodes) {
      if (!self) return;
      if (node) signal.emit(node.get());
    }
  };
  // Leaving is announced before entering, for bodies and areas alike.
  send(bodyExited, bodyChanges.ended);
  send(areaExited, areaChanges.ended);
  send(bodyEntered, bodyChanges.began);
  send(areaEntered, areaChanges.began);
}

// Sends no exit signals. Whatever is still inside at the next update is announced as having
// entered.
void Area3D::resetOverlaps() {
  bodies_.clear();
  areas_.clear();
}

}  // namespace gloam
