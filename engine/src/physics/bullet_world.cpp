/*
 * Owns the Bullet world and answers rays, sweeps, contacts and area overlaps for the engine's
 * objects. A record enters through add, moves through place and leaves through remove, and these
 * report the boxes they affect. The reports empty the remembered ray and sweep answers and tell
 * overlaps whether an area must be tested again or may repeat its last result. The same calls wake
 * sleeping vehicles nearby, and beginAreaPass and endAreaPass bracket a round of overlap tests so
 * that changes reported during it are kept for the next.
 */
#include "bullet_world.h"

#include <algorithm>

#include "gloam/physics/area_3d.h"
#include "physics_object.h"

namespace gloam {

namespace {

// Relies on the user pointer that buildPhysicsObject sets; the result is null for an object
// without one.
PhysicsObject* recordOf(const btCollisionObject* object) {
  return object ? static_cast<PhysicsObject*>(object->getUserPointer()) : nullptr;
}

using Kind = CollisionObject3D::Kind;

// Characters move by their own sweeps and areas by contact tests, so the broadphase only keeps
// pairs the solver or a vehicle's contact notices need.
bool solverNeedsPair(const PhysicsObject& a, const PhysicsObject& b) {
  if (a.kind == Kind::Area || b.kind == Kind::Area) return false;
  if (a.kind != Kind::Vehicle && b.kind != Kind::Vehicle) return false;
  // One direction is enough: a vehicle whose mask includes the wall's layer collides with it even
  // if the wall's mask is 0.
  return (a.owner->collisionMask() & b.owner->collisionLayer()) != 0 ||
         (b.owner->collisionMask() & a.owner->collisionLayer()) != 0;
}

// `alsoExclude` leaves out one more object: the nearest one, when looking for a tie with it.
struct FilteredRay : btCollisionWorld::ClosestRayResultCallback {
  FilteredRay(const btVector3& from, const btVector3& to, const QueryFilter& f, const btCollisionObject* also)
      : ClosestRayResultCallback(from, to), filter(f), alsoExclude(also) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != alsoExclude && filter.accepts(object);
  }
  // Borrowed from the caller, so the callback must not outlive the filter it was made with.
  const QueryFilter& filter;
  const btCollisionObject* alsoExclude;
};

struct FilteredSweep : btCollisionWorld::ClosestConvexResultCallback {
  FilteredSweep(const btVector3& from, const btVector3& to, const QueryFilter& f, float minY,
                const btCollisionObject* also)
      : ClosestConvexResultCallback(from, to),
        filter(f),
        direction((to - from).normalized()),
        minNormalY(minY),
        alsoExclude(also) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != alsoExclude && filter.accepts(object);
  }
  // Returning 1 without calling the base leaves the closest fraction untouched, so a surface
  // further along can still be the hit. With minNormalY at 0.7, a wall with normal (1, 0, 0) is
  // passed over and a floor with (0, 1, 0) counts.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A surface the shape is moving away from (or along) must not stop it: this is what lets a
    // body resting against a wall slide off it.
    if (normal.dot(direction) > -1e-3f || normal.normalized().y() < minNormalY) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  const QueryFilter& filter;
  // Unit direction of travel. sweep turns away moves shorter than 1e-6, so the normalization does
  // not divide by zero.
  btVector3 direction;
  float minNormalY;
  const btCollisionObject* alsoExclude;
};

// Exact on purpose, since a remembered answer holds only for the identical question. btVector3's
// own comparison also looks at the fourth, unused number.
bool sameVector(const btVector3& a, const btVector3& b) { return a.x() == b.x() && a.y() == b.y() && a.z() == b.z(); }

bool sameTransform(const btTransform& a, const btTransform& b) {
  if (!sameVector(a.getOrigin(), b.getOrigin())) return false;
  for (int i = 0; i < 3; ++i)
    if (!sameVector(a.getBasis()[i], b.getBasis()[i])) return false;
  return true;
}

// Must cover each field that QueryFilter::accepts reads. A field left out would let one filter's
// remembered answer be given to another.
bool sameFilter(const QueryFilter& a, const QueryFilter& b) {
  return a.mask == b.mask && a.bodies == b.bodies && a.areas == b.areas &&
         a.monitorableAreasOnly == b.monitorableAreasOnly && a.rigidBodiesOnly == b.rigidBodiesOnly &&
         a.exclude == b.exclude;
}

// Another object lies at the nearest hit's fraction (or nearer: never in exact arithmetic).
bool tied(const std::optional<QueryHit>& nearest, const std::optional<QueryHit>& other) {
  return nearest && other && other->fraction <= nearest->fraction;
}

// Calls `fn` once per contact point, so the same object may be reported several times in one test.
struct FilteredContacts : btCollisionWorld::ContactResultCallback {
  using Fn = std::function<void(PhysicsObject&, const btVector3&, float)>;
  FilteredContacts(const btCollisionObject* s, const QueryFilter& f, const Fn& callback)
      : self(s), filter(f), fn(callback) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet may pass the pair in either order, so the side of the tested object is worked out
    // first. The normal handed on then points out of the other object towards it.
    const bool selfIsA = a->getCollisionObject() == self;
    PhysicsObject* other = recordOf(selfIsA ? b->getCollisionObject() : a->getCollisionObject());
    if (!other) return 0;
    // m_normalWorldOnB points from B towards A.
    btVector3 outward = selfIsA ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    fn(*other, outward, point.getDistance());
    return 0;
  }
  const btCollisionObject* self;
  const QueryFilter& filter;
  const Fn& fn;
};

// The accepted objects whose broadphase boxes meet a box, in the broadphase's order.
struct BoxCandidates : btBroadphaseAabbCallback {
  BoxCandidates(const btCollisionObject* s, const QueryFilter& f, std::vector<const btCollisionObject*>& out)
      : self(s), filter(f), found(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object != self && filter.accepts(object)) found.push_back(object);
    // True lets the walk go on to the next box.
    return true;
  }
  const btCollisionObject* self;
  const QueryFilter& filter;
  std::vector<const btCollisionObject*>& found;
};

// One contact point is enough to set `touching`; its depth is not looked at.
struct AnyContact : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                           int, int) override {
    touching = true;
    return 0;
  }
  bool touching = false;
};

}  // namespace

// Worked out from the shape and the present transform, not read from the broadphase, whose stored
// box can be larger.
BulletWorld::Box BulletWorld::boxOf(const btCollisionObject& object) {
  Box box;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), box.min, box.max);
  return box;
}

// One counter serves all records, so two records do not draw the same stamp.
std::uint64_t PhysicsObject::nextMotionStamp() {
  static std::uint64_t last = 0;
  return ++last;
}

bool QueryFilter::accepts(const btCollisionObject* object) const {
  if (object == exclude) return false;
  const PhysicsObject* record = recordOf(object);
  if (!record || !record->owner) return false;
  if ((record->owner->collisionLayer() & mask) == 0) return false;
  if (record->kind == Kind::Area) {
    if (!areas) return false;
    if (monitorableAreasOnly && !static_cast<const Area3D*>(record->owner)->monitorable) return false;
  } else if (!bodies) {
    return false;
  }
  // Characters and areas are plain collision objects, for which upcast gives null, so this choice
  // leaves static bodies and vehicles.
  return !rigidBodiesOnly || btRigidBody::upcast(object) != nullptr;
}

// Takes the place of Bullet's own group and mask test. add gives all objects the same group and
// mask, and the engine's layers are read here from the owners.
struct BulletWorld::PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const PhysicsObject* a = recordOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const PhysicsObject* b = recordOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    return a && b && a->owner && b->owner && solverNeedsPair(*a, *b);
  }
};

namespace {
// Bullet's default pools hold 4096 contact manifolds and as many collision algorithms (about
// 4 MB). Only a vehicle's pairs reach the solver and the queries need a handful at a time; a pool
// that runs out takes more from the heap.
btDefaultCollisionConstructionInfo smallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}
}  // namespace

// Each part keeps raw pointers to the ones made before it. C++ initializes members in the order of
// their declaration, so the class must declare them in this order.
BulletWorld::BulletWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(smallPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get())),
      pairFilter_(std::make_unique<PairFilter>()) {
  // Installed before an object is added, so no pair gets in unfiltered.
  dynamics_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
  // A step updates the boxes of active objects only: static bodies sleep from the start, and
  // everything we move ourselves gets its box in place().
  dynamics_->setForceUpdateAllAabbs(false);
  dynamics_->setGravity({0.0f, -9.8f, 0.0f});
}

BulletWorld::~BulletWorld() = default;

// Setting `world` is what lets the record's destructor take itself out again.
void BulletWorld::add(PhysicsObject& object) {
  object.world = this;
  noteChange(*object.object);
  wakeVehiclesNear(object);
  const int group = btBroadphaseProxy::DefaultFilter;
  const int mask = btBroadphaseProxy::AllFilter;
  // Rigid bodies must go in by their own call, or the dynamics world would not step them as
  // bodies.
  if (btRigidBody* body = object.rigidBody()) {
    dynamics_->addRigidBody(body, group, mask);
  } else {
    dynamics_->addCollisionObject(object.object.get(), group, mask);
  }
  if (object.vehicle) {
    dynamics_->addAction(object.vehicle.get());
    vehicles_.push_back(&object);
  }
}

// Expects an object that was added. Its box is noted and its neighbours are woken while its shape
// and transform still tell where it stood.
void BulletWorld::remove(PhysicsObject& object) {
  noteChange(*object.object);
  std::erase(vehicles_, &object);
  wakeVehiclesNear(object);
  // The vehicle action works on the chassis, so it goes before the body does.
  if (object.vehicle) dynamics_->removeAction(object.vehicle.get());
  if (btRigidBody* body = object.rigidBody()) {
    dynamics_->removeRigidBody(body);
  } else {
    dynamics_->removeCollisionObject(object.object.get());
  }
  // Keeps the destructor from removing the object a second time.
  object.world = nullptr;
}

// Placing an object where it already stands notes nothing and wakes nobody, so remembered answers
// survive the call.
void BulletWorld::place(PhysicsObject& object, const btTransform& transform) {
  const bool moves = !(object.object->getWorldTransform() == transform);
  if (moves) {
    object.moved();
    // The old place is noted before the transform is overwritten, and the new one further down: an
    // area the object leaves must look again just like one it enters.
    noteChange(*object.object);
    wakeVehiclesNear(object);
  }
  object.object->setWorldTransform(transform);
  if (btRigidBody* body = object.rigidBody()) body->setCenterOfMassTransform(transform);
  object.lastTransform = transform;
  dynamics_->updateSingleAabb(object.object.get());
  if (moves) {
    noteChange(*object.object);
    wakeVehiclesNear(object);
  }
}

void BulletWorld::noteChange(const btCollisionObject& object) { noteBox(boxOf(object)); }

// For an object whose affected place is not its present transform.
void BulletWorld::noteChange(const btCollisionObject& object, const btTransform& where) {
  Box box;
  object.getCollisionShape()->getAabb(where, box.min, box.max);
  noteBox(box);
}

void BulletWorld::noteBox(const Box& box) {
  // A change anywhere may alter any ray or sweep, so all remembered answers go. This stands before
  // the overflow test because it is needed even when boxes are no longer recorded.
  memos_.clear();
  if (changesOverflowed_) return;
  // A full list is traded for a flag meaning that everything changed, and changedNear then answers
  // true for any box until the flag is cleared.
  if (changes_.size() >= kMaxChanges) {
    changesOverflowed_ = true;
    changes_.clear();
    return;
  }
  changes_.push_back(box);
}

// Bullet wakes a sleeping body that a moving dynamic or kinematic body touches, but not for a
// static body we move (a door, a lift), nor for one that appears or is taken away beneath it.
void BulletWorld::wakeVehiclesNear(const PhysicsObject& cause) {
  // The owner is needed because solverNeedsPair reads the layers through it.
  if (vehicles_.empty() || !cause.owner) return;
  std::optional<Box> box;
  for (PhysicsObject* vehicle : vehicles_) {
    btRigidBody* body = vehicle->rigidBody();
    if (vehicle == &cause || !body || body->isActive() || !vehicle->owner || !solverNeedsPair(*vehicle, cause))
      continue;
    // Worked out at most once, and not at all unless a sleeping vehicle that collides with the
    // cause is found.
    if (!box) box = boxOf(*cause.object);
    const Box reach = reachOf(*vehicle);
    if (TestAabbAgainstAabb2(box->min, box->max, reach.min, reach.max)) body->activate(true);
  }
}

// The chassis and the wheels' rays as the last step cast them (what the vehicle stands on lies
// within), grown by a few centimetres: characters stop a skin's width short of what they walk
// into.
BulletWorld::Box BulletWorld::reachOf(const PhysicsObject& vehicle) {
  constexpr float kTouching = 0.05f;
  Box box = boxOf(*vehicle.object);
  for (int i = 0; i < vehicle.vehicle->getNumWheels(); ++i) {
    const btWheelInfo& wheel = vehicle.vehicle->getWheelInfo(i);
    const btVector3& top = wheel.m_raycastInfo.m_hardPointWS;
    // The ray runs for the spring's rest length plus the wheel's radius: from a hard point at
    // height 1, with 0.3 and 0.4 and pointing straight down, it ends at 0.3.
    const btVector3 bottom =
        top + wheel.m_raycastInfo.m_wheelDirectionWS * (wheel.getSuspensionRestLength() + wheel.m_wheelsRadius);
    for (const btVector3& point : {top, bottom}) {
      box.min.setMin(point);
      box.max.setMax(point);
    }
  }
  box.min -= btVector3(kTouching, kTouching, kTouching);
  box.max += btVector3(kTouching, kTouching, kTouching);
  return box;
}

// Moves the changes so far into the pass list and leaves `changes_` empty for those made while the
// pass runs. Swapping lets both vectors keep their storage.
void BulletWorld::beginAreaPass() {
  passChanges_.swap(changes_);
  changes_.clear();
  passOverflowed_ = changesOverflowed_;
  changesOverflowed_ = false;
}

// Drops the pass list only. A change made during the pass stays in `changes_`, so an area tested
// before it happened sees it next time.
void BulletWorld::endAreaPass() {
  passChanges_.clear();
  passOverflowed_ = false;
}

// Looks at both lists, so a change made earlier in the same pass counts at once. True may be a
// false alarm and costs just a retest.
bool BulletWorld::changedNear(const Box& box) const {
  if (passOverflowed_ || changesOverflowed_) return true;
  for (const auto* list : {&passChanges_, &changes_})
    for (const Box& change : *list)
      if (TestAabbAgainstAabb2(box.min, box.max, change.min, change.max)) return true;
  return false;
}

// Rays are stored with a null shape, which keeps them apart from sweeps.
BulletWorld::QueryMemo* BulletWorld::findMemo(const btConvexShape* shape, const btTransform& from,
                                              const btTransform& to, const QueryFilter& filter, float minNormalY) {
  for (QueryMemo& memo : memos_)
    if (memo.shape == shape && memo.minNormalY == minNormalY && sameFilter(memo.filter, filter) &&
        sameTransform(memo.from, from) && sameTransform(memo.to, to))
      return &memo;
  return nullptr;
}

// Answers a repeated question from memory once its nearest hit is known to be unique. If a ray
// meets one floor in an unchanged world, the first ask casts once, the second casts twice to look
// for a tie, and the third does not cast. When two objects lie at the same fraction, the question
// alone does not settle which is reported, so such a question is cast each time.
template <class Cast>
std::optional<QueryHit> BulletWorld::remembered(const btConvexShape* shape, const btTransform& from,
                                                const btTransform& to, const QueryFilter& filter, float minNormalY,
                                                const Cast& cast) {
  // Which areas others see changes without a note; such asks are never kept.
  if (filter.monitorableAreasOnly) return cast(nullptr);
  QueryMemo* memo = findMemo(shape, from, to, filter, minNormalY);
  if (memo && memo->tie == QueryMemo::Tie::None) return memo->hit;
  std::optional<QueryHit> hit = cast(nullptr);
  if (!memo) {
    // Kept at the first ask, looked over for a tie at the second: a world that changes between
    // asks costs no extra cast.
    if (memos_.size() < kMaxMemos) memos_.push_back({shape, from, to, filter, minNormalY, hit});
    return hit;
  }
  if (memo->tie == QueryMemo::Tie::Found) return hit;
  // The casts do not touch memos_, so the pointer found above is still good here.
  memo->hit = hit;
  const btCollisionObject* nearest = hit && hit->object ? hit->object->object.get() : nullptr;
  // The second cast leaves out the nearest object; a hit no further away means a tie. A hit
  // without a record cannot be left out, so it is handled as a tie. No hit at all is unique.
  const bool unique = !hit || (nearest && !tied(hit, cast(nearest)));
  memo->tie = unique ? QueryMemo::Tie::None : QueryMemo::Tie::Found;
  return hit;
}

std::optional<QueryHit> BulletWorld::rayTest(const btVector3& from, const btVector3& to, const QueryFilter& filter) {
  if ((to - from).length2() < 1e-12f) return std::nullopt;
  // Wrapped as transforms without rotation, so rays and sweeps share one memory.
  const btTransform start(btMatrix3x3::getIdentity(), from), end(btMatrix3x3::getIdentity(), to);
  return remembered(nullptr, start, end, filter, 0.0f,
                    [&](const btCollisionObject* alsoExclude) { return castRay(from, to, filter, alsoExclude); });
}

std::optional<QueryHit> BulletWorld::castRay(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                                             const btCollisionObject* alsoExclude) {
  // Counts real casts, including those that look for a tie, but not answers from memory.
  ++raysCast_;
  FilteredRay callback(from, to, filter, alsoExclude);
  dynamics_->rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  // The fraction runs from 0 at `from` to 1 at `to`: going from height 10 down to 0, a hit at 0.25
  // lies at 7.5.
  return QueryHit{recordOf(callback.m_collisionObject), callback.m_hitPointWorld,
                  callback.m_hitNormalWorld.normalized(), callback.m_closestHitFraction};
}

std::optional<QueryHit> BulletWorld::sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                           const QueryFilter& filter, float minNormalY) {
  // Only the origins are compared, so a sweep that turns in place reports no hit.
  if ((to.getOrigin() - from.getOrigin()).length2() < 1e-12f) return std::nullopt;
  return remembered(&shape, from, to, filter, minNormalY, [&](const btCollisionObject* alsoExclude) {
    return castSweep(shape, from, to, filter, minNormalY, alsoExclude);
  });
}

std::optional<QueryHit> BulletWorld::castSweep(const btConvexShape& shape, const btTransform& from,
                                               const btTransform& to, const QueryFilter& filter, float minNormalY,
                                               const btCollisionObject* alsoExclude) {
  FilteredSweep callback(from.getOrigin(), to.getOrigin(), filter, minNormalY, alsoExclude);
  dynamics_->convexSweepTest(&shape, from, to, callback, 0.0f);
  if (!callback.hasHit()) return std::nullopt;
  return QueryHit{recordOf(callback.m_hitCollisionObject), callback.m_hitPointWorld,
                  callback.m_hitNormalWorld.normalized(), callback.m_closestHitFraction};
}

// `fn` runs while Bullet walks the broadphase, so it must not add or remove objects.
void BulletWorld::contacts(PhysicsObject& object, const QueryFilter& filter,
                           const std::function<void(PhysicsObject&, const btVector3&, float)>& fn) {
  FilteredContacts callback(object.object.get(), filter, fn);
  dynamics_->contactTest(object.object.get(), callback);
}

// Calls `fn` once for each object touching the area. `fn` must not call overlaps again, since
// candidates_ and memoScratch_ are shared by all calls and are in use while it runs.
void BulletWorld::overlaps(PhysicsObject& area, const QueryFilter& filter,
                           const std::function<void(PhysicsObject&)>& fn) {
  btCollisionObject& self = *area.object;
  // The area's box is worked out again only when its motion stamp has changed.
  if (area.boxStamp != area.motionStamp) {
    const Box worked = boxOf(self);
    area.boxMin = worked.min;
    area.boxMax = worked.max;
    area.boxStamp = area.motionStamp;
  }
  const Box box{area.boxMin, area.boxMax};
  // Repeats the last result when the area has not moved and nothing was noted near it. Of the
  // filter only the mask is compared, so the caller must keep its other settings the same for a
  // given area.
  if (area.settled && area.settledStamp == area.motionStamp && area.settledMask == filter.mask && !changedNear(box)) {
    for (const OverlapMemo& memo : area.overlapMemos)
      if (memo.touching) fn(*recordOf(memo.other));
    return;
  }
  candidates_.clear();
  BoxCandidates collect(&self, filter, candidates_);
  broadphase_->aabbTest(box.min, box.max, collect);
  memoScratch_.clear();
  for (const btCollisionObject* object : candidates_) {
    PhysicsObject* other = recordOf(object);
    const Box otherBox = boxOf(*object);
    // Broadphase boxes can be larger than the shapes need, so the tight boxes are compared before
    // the costly contact test.
    if (!TestAabbAgainstAabb2(box.min, box.max, otherBox.min, otherBox.max)) continue;
    auto memo = std::find_if(area.overlapMemos.begin(), area.overlapMemos.end(),
                             [&](const auto& m) { return m.other == object; });
    bool touching = false;
    // An earlier pair result holds only while neither object has moved, which is why both stamps
    // are checked.
    if (memo != area.overlapMemos.end() && memo->otherStamp == other->motionStamp &&
        memo->selfStamp == area.motionStamp) {
      touching = memo->touching;
    } else {
      AnyContact contact;
      dynamics_->contactPairTest(&self, const_cast<btCollisionObject*>(object), contact);
      touching = contact.touching;
    }
    memoScratch_.push_back({object, other->motionStamp, area.motionStamp, touching});
    if (touching) fn(*other);
  }
  // The new list replaces the old, so objects that are no longer candidates are forgotten.
  area.overlapMemos.swap(memoScratch_);
  area.settled = true;
  area.settledStamp = area.motionStamp;
  area.settledMask = filter.mask;
}

// The body of the destructor runs before the members are destroyed, so Bullet lets go of the
// object while its shapes still exist.
PhysicsObject::~PhysicsObject() {
  if (world) world->remove(*this);
}

}  // namespace gloam
