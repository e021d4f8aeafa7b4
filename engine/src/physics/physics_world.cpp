#include "gloam/physics/physics_world.h"

#include <algorithm>
#include <cstring>

#include "body_builder.h"
#include "bullet_convert.h"
#include "bullet_world.h"
#include "gloam/physics/area_3d.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/physics/ray_cast_3d.h"
#include "gloam/physics/static_body_3d.h"
#include "gloam/physics/vehicle_body_3d.h"
#include "gloam/physics/vehicle_wheel_3d.h"
#include "physics_object.h"
#include "vehicle_physics.h"

namespace gloam {

namespace {

template <class T>
void pushUnique(std::vector<NodeRef<T>>& list, T* item) {
  for (const auto& ref : list)
    if (ref.get() == item) return;
  list.emplace_back(item);
}

bool followsNode(const CollisionObject3D& object) {
  if (object.kind() != CollisionObject3D::Kind::Static) return true;
  return static_cast<const StaticBody3D&>(object).animatable;
}

// A body set down no further than its sleeping speeds take it in a tick (a parked car held on its
// spot) is still at rest.
bool setDownAtRest(const btRigidBody& body, const btTransform& from, const btTransform& to, double tickLength) {
  const float tick = static_cast<float>(tickLength);
  const float reach = body.getLinearSleepingThreshold() * tick;
  if ((to.getOrigin() - from.getOrigin()).length2() >= reach * reach) return false;
  // An axis turned by a small angle moves by about that angle.
  const float turn = body.getAngularSleepingThreshold() * tick;
  for (int i = 0; i < 3; ++i)
    if ((to.getBasis().getColumn(i) - from.getBasis().getColumn(i)).length2() >= turn * turn) return false;
  return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<BulletWorld>()) {}

PhysicsWorld::~PhysicsWorld() {
  for (auto& ref : objects_)
    if (CollisionObject3D* object = ref.get()) detach(*object);
}

Vec3 PhysicsWorld::gravity() const { return toVec(bullet_->dynamics().getGravity()); }

void PhysicsWorld::setGravity(Vec3 gravity) {
  bullet_->dynamics().setGravity(toBt(gravity));
  for (auto& ref : vehicles_)
    if (PhysicsObject* record = ref ? ref->physicsObject() : nullptr; record && record->rigidBody())
      record->rigidBody()->activate(true);
}

std::uint64_t PhysicsWorld::raysCast() const { return bullet_->raysCast(); }

void PhysicsWorld::markDirty(CollisionObject3D& object) { pushUnique(dirty_, &object); }

void PhysicsWorld::deferShapeSwitch(CollisionShape3D& shape, bool disabled) {
  switches_.push_back({NodeRef<CollisionShape3D>(&shape), disabled});
}

void PhysicsWorld::add(RayCast3D* ray) { pushUnique(rays_, ray); }

void PhysicsWorld::remove(const RayCast3D* ray) {
  std::erase_if(rays_, [ray](const auto& ref) { return ref.get() == ray; });
}

void PhysicsWorld::add(VehicleWheel3D* wheel) {
  if (auto* vehicle = dynamic_cast<VehicleBody3D*>(wheel->parent())) markDirty(*vehicle);
}

void PhysicsWorld::remove(const VehicleWheel3D* wheel) {
  if (auto* vehicle = dynamic_cast<VehicleBody3D*>(wheel->parent())) markDirty(*vehicle);
}

void PhysicsWorld::flush() {
  while (!dirty_.empty()) {
    auto pending = std::move(dirty_);
    dirty_.clear();
    for (auto& ref : pending)
      if (CollisionObject3D* object = ref.get()) rebuild(*object);
  }
}

void PhysicsWorld::rebuild(CollisionObject3D& object) {
  VehicleMotion motion = saveVehicleMotion(object);
  detach(object);
  if (!object.isInsideTree() || object.tree()->service<PhysicsWorld>() != this) {
    forget(object);
    if (object.kind() == CollisionObject3D::Kind::Area) static_cast<Area3D&>(object).resetOverlaps();
    return;
  }
  pushUnique(objects_, &object);
  if (object.kind() == CollisionObject3D::Kind::Area) pushUnique(areas_, static_cast<Area3D*>(&object));
  if (object.kind() == CollisionObject3D::Kind::Vehicle) pushUnique(vehicles_, static_cast<VehicleBody3D*>(&object));
  if (followsNode(object))
    pushUnique(followers_, &object);
  else
    std::erase_if(followers_, [&](const auto& ref) { return ref.get() == &object; });
  std::string error;
  auto record = buildPhysicsObject(object, error);
  if (!error.empty()) object.tree()->console().line("physics: " + object.path() + ": " + error);
  if (!record) return;
  bullet_->add(*record);
  restoreVehicleMotion(*record, motion);
  object.setPhysicsObject(std::move(record));
}

void PhysicsWorld::forget(const CollisionObject3D& object) {
  const auto goneOrThis = [&](const auto& ref) { return !ref || ref.get() == &object; };
  std::erase_if(objects_, goneOrThis);
  std::erase_if(areas_, goneOrThis);
  std::erase_if(vehicles_, goneOrThis);
  std::erase_if(followers_, goneOrThis);
}

void PhysicsWorld::detach(CollisionObject3D& object) {
  // Destroying the record takes it out of the Bullet world.
  object.takePhysicsObject().reset();
}

std::optional<RayHit> PhysicsWorld::castRay(const RayQuery& query) {
  flush();
  QueryFilter filter;
  filter.mask = query.mask;
  filter.bodies = query.bodies;
  filter.areas = query.areas;
  if (query.exclude && query.exclude->physicsObject()) filter.exclude = query.exclude->physicsObject()->object.get();
  auto hit = bullet_->rayTest(toBt(query.from), toBt(query.to), filter);
  if (!hit || !hit->object) return std::nullopt;
  return RayHit{hit->object->owner, toVec(hit->point), toVec(hit->normal)};
}

void PhysicsWorld::physicsTick(double delta) {
  tickLength_ = delta;
  flush();
  syncMovedObjects();
  std::vector<VehicleBody3D*> vehicles;
  for (auto& ref : vehicles_)
    if (VehicleBody3D* vehicle = ref.get(); vehicle && vehicle->physicsObject()) vehicles.push_back(vehicle);
  const bool anyRunning = std::any_of(vehicles.begin(), vehicles.end(), [](auto* v) { return v->canProcess(); });
  if (anyRunning) {
    std::vector<btTransform> before;
    before.reserve(vehicles.size());
    for (VehicleBody3D* vehicle : vehicles) {
      applyVehicleControls(*vehicle, *vehicle->physicsObject(), delta);
      before.push_back(vehicle->physicsObject()->object->getWorldTransform());
    }
    // With every vehicle asleep a step would move nothing and wake none: what could has woken
    // them already (a change of controls just above, a move, a body coming or going).
    const bool anyAwake =
        std::any_of(vehicles.begin(), vehicles.end(), [](auto* v) { return v->physicsObject()->object->isActive(); });
    if (anyAwake) {
      bullet_->forgetAnswers();
      bullet_->dynamics().stepSimulation(static_cast<btScalar>(delta), 0);  // exactly one step of delta
      // Where each vehicle that moved was and where the step took it, for the areas near either;
      // a sleeping one stayed where it was.
      for (std::size_t i = 0; i < vehicles.size(); ++i) {
        PhysicsObject& record = *vehicles[i]->physicsObject();
        const bool moved = record.object->isActive();
        if (moved) bullet_->noteChange(*record.object, before[i]);
        writeVehicleBack(*vehicles[i], record, delta);
        if (moved) bullet_->noteChange(*record.object);
      }
      notifyVehicleContacts(bullet_->dynamics(), vehicles);
    }
  }
  updateAreas();
  updateRays();
}

void PhysicsWorld::syncMovedObjects() {
  const auto gone = [](const auto& ref) { return !ref; };
  // objects_ drops the gone in forget(): the tick does not walk it.
  std::erase_if(areas_, gone);
  std::erase_if(vehicles_, gone);
  std::erase_if(followers_, gone);
  // Every object tells the world as it leaves the tree, so only the ones that move are visited.
  for (auto& ref : followers_) {
    CollisionObject3D* object = ref.get();
    PhysicsObject* record = object ? object->physicsObject() : nullptr;
    if (!record) continue;
    if (!object->isInsideTree()) {
      markDirty(*object);  // left the tree without telling us: leave the world too
      continue;
    }
    const Mat4 matrix = object->globalTransform();
    if (!record->followedKnown || std::memcmp(&matrix, &record->followedMatrix, sizeof(Mat4)) != 0) {
      record->followedMatrix = matrix;
      record->followedRigid = splitScale(matrix).rigid;
      record->followedKnown = true;
    }
    const btTransform now = record->followedRigid;
    if (nearlyEqual(now, record->lastTransform)) continue;
    const btTransform before = record->lastTransform;
    bullet_->place(*record, now);
    record->measured = false;  // a teleport is not motion
    btRigidBody* body = record->rigidBody();
    if (!body) continue;
    // A move wakes a sleeping body and starts its time at rest again, unless it is an awake
    // vehicle held where it rests.
    const bool held = object->kind() == CollisionObject3D::Kind::Vehicle && body->isActive() &&
                      setDownAtRest(*body, before, now, tickLength_);
    if (!held) body->activate(true);
  }
  flush();
}

void PhysicsWorld::updateAreas() {
  // A copy: what the areas report may add or remove objects.
  std::vector<NodeRef<Area3D>> areas;
  areas.reserve(areas_.size());
  for (auto& ref : areas_)
    if (ref) areas.push_back(ref);
  // An area that others can now see, or no longer, is a change near it.
  for (auto& ref : areas)
    if (PhysicsObject* record = ref ? ref->physicsObject() : nullptr;
        record && record->wasMonitorable != ref->monitorable) {
      record->wasMonitorable = ref->monitorable;
      bullet_->noteChange(*record->object);
    }
  bullet_->beginAreaPass();
  std::vector<CollisionObject3D*> bodies, others;
  for (auto& ref : areas) {
    Area3D* area = ref.get();
    PhysicsObject* record = area ? area->physicsObject() : nullptr;
    if (record) record->settled = record->settled && area->monitoring;
    if (!area || !area->isInsideTree() || !area->canProcess()) {
      if (record) record->settled = false;
      continue;
    }
    bodies.clear();
    others.clear();
    if (area->monitoring && record) {
      QueryFilter filter;
      filter.mask = area->collisionMask();
      filter.areas = true;
      filter.monitorableAreasOnly = true;
      filter.exclude = record->object.get();
      bullet_->overlaps(*record, filter, [&](PhysicsObject& other) {
        auto& list = other.kind == CollisionObject3D::Kind::Area ? others : bodies;
        if (std::find(list.begin(), list.end(), other.owner) == list.end()) list.push_back(other.owner);
      });
    }
    area->updateOverlaps(bodies, others);
  }
  bullet_->endAreaPass();
}

void PhysicsWorld::updateRays() {
  std::erase_if(rays_, [](const auto& ref) { return !ref || !ref->isInsideTree(); });
  auto rays = rays_;
  for (auto& ref : rays)
    if (RayCast3D* ray = ref.get(); ray && ray->isInsideTree() && ray->canProcess()) ray->forceRaycastUpdate();
}

void PhysicsWorld::endOfFrame() {
  auto switches = std::move(switches_);
  switches_.clear();
  for (auto& request : switches)
    if (CollisionShape3D* shape = request.shape.get()) shape->setDisabledNow(request.disabled);
  flush();
}

}  // namespace gloam
