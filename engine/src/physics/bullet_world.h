#pragma once
// BulletWorld: the Bullet dynamics world and the filtered queries the physics nodes use (rays,
// convex sweeps, contact tests). Layer and mask tests are one-way: the asker's mask against the
// other object's layer.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gloam/physics/collision_layers.h"

namespace gloam {

struct PhysicsObject;
struct OverlapMemo;

/// Which objects a query sees.
struct QueryFilter {
  CollisionBits mask = collision_layers::kAll;
  bool bodies = true;
  bool areas = false;
  bool monitorableAreasOnly = false;
  bool rigidBodiesOnly = false;
  const btCollisionObject* exclude = nullptr;
  bool accepts(const btCollisionObject* object) const;
};

struct QueryHit {
  PhysicsObject* object = nullptr;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 1, 0};
  float fraction = 1.0f;  ///< of the ray or sweep
};

class BulletWorld {
 public:
  BulletWorld();
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }

  void add(PhysicsObject& object);
  void remove(PhysicsObject& object);
  /// Moves an object that Bullet does not integrate (static, area, character).
  void place(PhysicsObject& object, const btTransform& transform);

  /// Rays and sweeps asked again, the same, in a world where nothing was noted to change since
  /// (noteChange) get the answer they got, unless a second object lay at the same nearest
  /// fraction: Bullet keeps the first of equal hits, in an order that its broadphase tree changes
  /// as it rebalances itself every step.
  std::optional<QueryHit> rayTest(const btVector3& from, const btVector3& to, const QueryFilter& filter);
  /// Forgets the answers kept: the world is about to change before the change can be noted (a
  /// step moves vehicles, and their wheels cast rays within it).
  void forgetAnswers() { memos_.clear(); }
  /// Rays Bullet cast so far, wheels' included (answers given again are not cast).
  std::uint64_t raysCast() const { return raysCast_; }
  /// Sweeps `shape` from `from` to `to`; hits on surfaces the motion leaves are ignored, and so
  /// are hits whose normal's Y is below `minNormalY` (to look for floors only).
  std::optional<QueryHit> sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                const QueryFilter& filter, float minNormalY = -2.0f);
  /// Calls `fn` for each contact of `object` with an accepted object: the other object, the
  /// direction that pushes `object` out (unit), and the distance (negative when penetrating).
  void contacts(PhysicsObject& object, const QueryFilter& filter,
                const std::function<void(PhysicsObject& other, const btVector3& outward, float distance)>& fn);
  /// Calls `fn` once for each accepted object that touches `area`, in the broadphase's order (the
  /// order `contacts` finds them in). Only objects whose bounding boxes meet the area's are tested
  /// shape against shape, and a pair neither of which moved since its last test keeps its answer.
  /// An area that has not moved, with no change noted near it since it last looked, keeps its
  /// whole answer without looking. Called between beginAreaPass() and endAreaPass().
  void overlaps(PhysicsObject& area, const QueryFilter& filter, const std::function<void(PhysicsObject& other)>& fn);

  /// Notes where an object is as it moves, appears or goes (before and after a move), so the areas
  /// near either place look again.
  void noteChange(const btCollisionObject& object);
  /// The same for an object where it was before it moved to where it is.
  void noteChange(const btCollisionObject& object, const btTransform& where);
  /// The changes noted so far are the ones this pass over the areas answers; those noted during the
  /// pass wait for the next.
  void beginAreaPass();
  void endAreaPass();

 private:
  struct PairFilter;
  struct Box {
    btVector3 min, max;
  };
  /// A ray (shape null) or sweep asked since the last change, and its answer.
  struct QueryMemo {
    const btConvexShape* shape = nullptr;
    btTransform from, to;
    QueryFilter filter;
    float minNormalY = 0.0f;
    std::optional<QueryHit> hit;
    // Looked over for a tie at the nearest hit at the second ask: with none the answer may be
    // given again; with one it is cast each time, as no remembered order holds.
    enum class Tie { Unchecked, None, Found } tie = Tie::Unchecked;
  };
  QueryMemo* findMemo(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                      const QueryFilter& filter, float minNormalY);
  /// The answer of `cast` (given an object to leave out, or null), kept as QueryMemo says.
  template <class Cast>
  std::optional<QueryHit> remembered(const btConvexShape* shape, const btTransform& from, const btTransform& to,
                                     const QueryFilter& filter, float minNormalY, const Cast& cast);
  std::optional<QueryHit> castRay(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                                  const btCollisionObject* alsoExclude);
  std::optional<QueryHit> castSweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                    const QueryFilter& filter, float minNormalY, const btCollisionObject* alsoExclude);
  // Enough for the rays and sweeps of a tick in a town; more are cast without being kept.
  static constexpr std::size_t kMaxMemos = 64;
  static Box boxOf(const btCollisionObject& object);
  static Box reachOf(const PhysicsObject& vehicle);
  bool changedNear(const Box& box) const;
  void noteBox(const Box& box);
  /// Wakes the sleeping vehicles that `cause`, where it is now, could touch.
  void wakeVehiclesNear(const PhysicsObject& cause);
  // More changes than this at once (a scene loading) and every area looks again.
  static constexpr std::size_t kMaxChanges = 256;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::unique_ptr<PairFilter> pairFilter_;
  // Scratch lists of overlaps(), kept to spare an allocation per area and tick.
  std::vector<const btCollisionObject*> candidates_;
  std::vector<OverlapMemo> memoScratch_;
  std::vector<Box> changes_, passChanges_;
  bool changesOverflowed_ = false, passOverflowed_ = false;
  std::vector<PhysicsObject*> vehicles_;
  std::uint64_t raysCast_ = 0;
  std::vector<QueryMemo> memos_;  // cleared by every change noted
};

}  // namespace gloam
