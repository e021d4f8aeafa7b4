/*
 * Runs a vehicle on Bullet as one chassis body plus a raycast vehicle whose wheels are rays.
 * makeVehicleChassis builds the body, which must be in the record before attachVehicle adds the
 * wheels. Around a step, applyVehicleControls copies node settings into Bullet, writeVehicleBack
 * copies poses and contacts to the nodes, and notifyVehicleContacts emits the changes in what the
 * chassis touches. Bullet's wheel i and entry i of vehicle.wheels() are the same wheel, so both
 * lists must keep their order.
 */
#include "vehicle_physics.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "bullet_convert.h"
#include "bullet_world.h"
#include "gloam/physics/vehicle_body_3d.h"
#include "gloam/physics/vehicle_wheel_3d.h"

namespace gloam {

namespace {

// Wheels see the ground: rigid bodies on the vehicle's mask, never itself, areas or characters.
class FilteredVehicleRaycaster final : public btVehicleRaycaster {
 public:
  // Keeps a reference, so the record must outlive the raycaster; attachVehicle stores the
  // raycaster in that same record.
  explicit FilteredVehicleRaycaster(PhysicsObject& record) : record_(record) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    if (!record_.world) return nullptr;
    QueryFilter filter;
    // Read for each ray, so a mask changed at run time counts from the next ray on.
    filter.mask = record_.owner->collisionMask();
    filter.rigidBodiesOnly = true;
    filter.exclude = record_.object.get();
    auto hit = record_.world->rayTest(from, to, filter);
    if (!hit || !hit->object) return nullptr;
    result.m_hitPointInWorld = hit->point;
    result.m_hitNormalInWorld = hit->normal;
    result.m_distFraction = hit->fraction;
    // upcast gives null for an object that is not a rigid body, and Bullet takes null as no ground
    // under the wheel.
    return btRigidBody::upcast(hit->object->object.get());
  }

 private:
  PhysicsObject& record_;
};

// Bullet runs a vehicle's update every step, awake or not; a sleeping chassis has nothing to
// update (whatever could change under it wakes it first), so its wheels cast no rays.
class SleepingVehicle final : public btRaycastVehicle {
 public:
  using btRaycastVehicle::btRaycastVehicle;
  void updateAction(btCollisionWorld* world, btScalar step) override {
    if (getRigidBody()->isActive()) btRaycastVehicle::updateAction(world, step);
  }
};

// Writes only on a difference and reports it, so a caller can combine the results to learn whether
// Bullet's copy was out of date.
template <class T>
bool assign(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}

/// True when anything changed.
bool tuneWheel(btWheelInfo& info, const VehicleWheel3D& wheel) {
  bool changed = assign(info.m_suspensionRestLength1, wheel.suspensionRestLength);
  // Bullet takes the travel in centimetres, so 0.2 becomes 20. The |= evaluates its right side
  // even when changed is already true, so the later fields are still copied.
  changed |= assign(info.m_maxSuspensionTravelCm, wheel.suspensionTravel * 100.0f);
  changed |= assign(info.m_wheelsRadius, wheel.radius);
  changed |= assign(info.m_suspensionStiffness, wheel.suspensionStiffness);
  changed |= assign(info.m_wheelsDampingCompression, wheel.dampingCompression);
  changed |= assign(info.m_wheelsDampingRelaxation, wheel.dampingRelaxation);
  changed |= assign(info.m_frictionSlip, wheel.frictionSlip);
  changed |= assign(info.m_rollInfluence, wheel.rollInfluence);
  changed |= assign(info.m_maxSuspensionForce, wheel.suspensionMaxForce);
  changed |= assign(info.m_bIsFrontWheel, wheel.useAsSteering);
  return changed;
}

// A body that may not sleep is held awake; one that may starts its time at rest afresh.
void applySleepPermission(const VehicleBody3D& vehicle, btRigidBody& body) {
  const bool held = body.getActivationState() == DISABLE_DEACTIVATION;
  // Nothing to do when the state already fits: free to sleep and not held, or not free and held.
  // Returning here also keeps the rest timer running instead of clearing it each tick.
  if (vehicle.canSleep != held) return;
  // The forced call is needed because setActivationState does not leave DISABLE_DEACTIVATION once
  // it is set.
  body.forceActivationState(vehicle.canSleep ? ACTIVE_TAG : DISABLE_DEACTIVATION);
  body.setDeactivationTime(0.0f);
}

}  // namespace

// The result stays invalid when there is no vehicle body to read, and restoreVehicleMotion then
// does nothing. It takes Bullet's own velocity, not the measured one that linearVelocity may
// return.
VehicleMotion saveVehicleMotion(const CollisionObject3D& object) {
  VehicleMotion motion;
  const PhysicsObject* record = object.physicsObject();
  if (object.kind() != CollisionObject3D::Kind::Vehicle || !record || !record->rigidBody()) return motion;
  motion.valid = true;
  motion.linear = record->rigidBody()->getLinearVelocity();
  motion.angular = record->rigidBody()->getAngularVelocity();
  return motion;
}

void restoreVehicleMotion(PhysicsObject& record, const VehicleMotion& motion) {
  if (!motion.valid || !record.rigidBody()) return;
  record.rigidBody()->setLinearVelocity(motion.linear);
  record.rigidBody()->setAngularVelocity(motion.angular);
}

std::unique_ptr<btRigidBody> makeVehicleChassis(VehicleBody3D& vehicle, btCompoundShape& shape) {
  // Bullet treats a mass of 0 as a static body, so 1 is the least. applyVehicleControls uses the
  // same floor for its brake impulse.
  const float mass = std::max(1.0f, vehicle.mass);
  btVector3 inertia(0, 0, 0);
  shape.calculateLocalInertia(mass, inertia);
  // There is no motion state; writeVehicleBack reads the pose from the body itself. The body only
  // points at the shape, which must outlive it.
  auto body = std::make_unique<btRigidBody>(mass, nullptr, &shape, inertia);
  if (!vehicle.canSleep) body->setActivationState(DISABLE_DEACTIVATION);
  // Linear damping stays 0 because applyVehicleControls slows the car with its own drag force.
  body->setDamping(0.0f, vehicle.angularDamping);
  return body;
}

void attachVehicle(VehicleBody3D& vehicle, PhysicsObject& record) {
  record.raycaster = std::make_unique<FilteredVehicleRaycaster>(record);
  btRaycastVehicle::btVehicleTuning tuning;
  // The vehicle keeps plain pointers to the body and the raycaster, so both must exist first and
  // outlive it.
  record.vehicle = std::make_unique<SleepingVehicle>(tuning, record.rigidBody(), record.raycaster.get());
  // The car's forward axis is its own +Z and up is +Y.
  record.vehicle->setCoordinateSystem(0, 1, 2);
  std::vector<NodeRef<VehicleWheel3D>> wheels;
  for (const auto& child : vehicle.children()) {
    auto* wheel = dynamic_cast<VehicleWheel3D*>(child.get());
    // A skipped child gets neither a Bullet wheel nor an entry in wheels, which keeps the two
    // lists in step.
    if (!wheel || !wheel->isInsideTree()) continue;
    // In chassis space the suspension points down -Y and the axle along -X. The next addWheel may
    // move the wheel array, so info must not be kept beyond this pass.
    btWheelInfo& info =
        record.vehicle->addWheel(toBt(wheel->connectionPoint()), {0, -1, 0}, {-1, 0, 0}, wheel->suspensionRestLength,
                                 wheel->radius, tuning, wheel->useAsSteering);
    // addWheel filled stiffness, damping and friction from the default tuning; this puts the
    // node's own values over them.
    tuneWheel(info, *wheel);
    wheels.emplace_back(wheel);
  }
  vehicle.setWheels(std::move(wheels));
}

void applyVehicleControls(VehicleBody3D& vehicle, PhysicsObject& record, double tickLength) {
  if (!record.vehicle || !record.rigidBody()) return;
  btRaycastVehicle& bullet = *record.vehicle;
  btRigidBody& body = *record.rigidBody();
  const auto& wheels = vehicle.wheels();
  const float dt = static_cast<float>(tickLength);
  // Bullet's brake is an impulse per wheel and step, so deceleration times mass times dt is shared
  // among the wheels. Mass 1000, dt 0.02 and 4 wheels give 5 times kBrakeDecelerationPerUnit for
  // each unit of brake. The inner max avoids a division by zero without wheels.
  const float brakeImpulsePerUnit = VehicleBody3D::kBrakeDecelerationPerUnit * std::max(1.0f, vehicle.mass) * dt /
                                    static_cast<float>(std::max<std::size_t>(1, wheels.size()));
  applySleepPermission(vehicle, body);
  bool changed = false;
  for (int i = 0; i < bullet.getNumWheels() && static_cast<std::size_t>(i) < wheels.size(); ++i) {
    VehicleWheel3D* wheel = wheels[static_cast<std::size_t>(i)].get();
    // An empty ref is skipped but still uses up its index, so the wheels after it stay matched.
    if (!wheel) continue;
    btWheelInfo& info = bullet.getWheelInfo(i);
    changed |= tuneWheel(info, *wheel);
    // What the wheel held since the last tick is what Bullet was last given.
    changed |= assign(info.m_engineForce, wheel->engineForce + (wheel->useAsTraction ? vehicle.engineForce : 0.0f));
    // The two brakes are added before the clamp, so a wheel brake of -10 cancels a vehicle brake
    // of 10, and a negative sum counts as none.
    changed |= assign(info.m_brake, std::max(0.0f, vehicle.brake + wheel->brake) * brakeImpulsePerUnit);
    changed |= assign(info.m_steering, wheel->useAsSteering ? vehicle.steering : 0.0f);
  }
  // Any change of what the controls ask wakes a sleeping body (a driver's input, a script).
  if (changed && !body.isActive()) body.activate(true);
  // Set on each call so that a new angularDamping takes effect; it is not part of changed, so on
  // its own it wakes no body.
  body.setDamping(0.0f, vehicle.angularDamping);
  const btVector3 velocity = body.getLinearVelocity();
  // Drag grows with the square of the speed and points against the motion: 20 along +Z with drag
  // 0.5 gives a force of -200.
  body.applyCentralForce(-velocity * velocity.length() * vehicle.drag);
}

void writeVehicleBack(VehicleBody3D& vehicle, PhysicsObject& record, double tickLength) {
  const btRigidBody* body = record.rigidBody();
  if (!body || !record.vehicle) return;
  const auto& wheels = vehicle.wheels();
  if (!body->isActive()) {
    // Asleep: the body stays where it was, and its wheels rest where they were last placed.
    record.measuredVelocity.setZero();
    record.measured = true;
    for (const auto& ref : wheels)
      if (VehicleWheel3D* wheel = ref.get()) wheel->setContactState(wheel->isInContact(), 0.0f);
    return;
  }
  const btTransform& transform = body->getCenterOfMassTransform();
  // The distance covered over the tick, so 0.1 in 0.02 s is 5 and a car held by a wall reports
  // about 0. This must come before lastTransform is replaced below.
  record.measuredVelocity = (transform.getOrigin() - record.lastTransform.getOrigin()) / static_cast<float>(tickLength);
  record.measured = true;
  // Bullet's transform holds no scale, so the node's own is multiplied back in; otherwise the
  // write-back would lose it.
  vehicle.setGlobalTransform(glm::scale(toMat(transform), vehicle.scale()));
  // Compare later ticks with what the node reads back, so only a real move counts as a teleport.
  record.lastTransform = splitScale(vehicle.globalTransform()).rigid;
  record.moved();
  btRaycastVehicle& bullet = *record.vehicle;
  for (int i = 0; i < bullet.getNumWheels() && static_cast<std::size_t>(i) < wheels.size(); ++i) {
    VehicleWheel3D* wheel = wheels[static_cast<std::size_t>(i)].get();
    if (!wheel) continue;
    // The second value passed below turns radians per tick into turns per minute: 0.1 in a 0.02 s
    // tick is 5 rad/s, about 47.7.
    const btWheelInfo& info = bullet.getWheelInfo(i);
    // Read the contact first: placing the wheel for the new chassis pose clears it.
    wheel->setContactState(info.m_raycastInfo.m_isInContact,
                           static_cast<float>(info.m_deltaRotation / tickLength * 60.0 / (2.0 * M_PI)));
    // False places the wheel from the body's current transform and not an interpolated one, which
    // matches the chassis pose written above. It has to run before m_worldTransform is read.
    bullet.updateWheelTransform(i, false);
    wheel->setGlobalTransform(toMat(info.m_worldTransform));
  }
}

namespace {

// Works out both event lists and replaces record.touching before the first emit, so a handler
// already sees the new state and the record is not needed afterwards.
void diffContacts(VehicleBody3D& vehicle, PhysicsObject& record, const std::vector<CollisionObject3D*>& now) {
  std::vector<Node*> ended, began;
  for (const auto& ref : record.touching)
    if (ref && std::find(now.begin(), now.end(), ref.get()) == now.end()) ended.push_back(ref.get());
  for (CollisionObject3D* other : now) {
    const bool known = std::any_of(record.touching.begin(), record.touching.end(),
                                   [&](const auto& ref) { return ref.get() == other; });
    if (!known) began.push_back(other);
  }
  record.touching.assign(now.begin(), now.end());
  // A handler may remove the vehicle, so the ref is tested again before each emit.
  NodeRef<VehicleBody3D> alive(&vehicle);
  for (Node* node : ended)
    if (alive) vehicle.bodyExited.emit(node);
  for (Node* node : began)
    if (alive) vehicle.bodyEntered.emit(node);
}

}  // namespace

// Gathers the objects each chassis touches from Bullet's contact manifolds, then lets diffContacts
// emit. The gathering ends before the first event, so handlers cannot disturb the manifold loop.
void notifyVehicleContacts(btDiscreteDynamicsWorld& world, const std::vector<VehicleBody3D*>& vehicles) {
  std::vector<std::vector<CollisionObject3D*>> touching(vehicles.size());
  btDispatcher& dispatcher = *world.getDispatcher();
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    // Bullet keeps contact points across a small gap, so a manifold alone does not prove a touch;
    // one point closer than 0.01 does.
    bool touches = false;
    for (int p = 0; p < manifold->getNumContacts() && !touches; ++p)
      touches = manifold->getContactPoint(p).getDistance() < 0.01f;
    if (!touches) continue;
    auto* a = static_cast<PhysicsObject*>(manifold->getBody0()->getUserPointer());
    auto* b = static_cast<PhysicsObject*>(manifold->getBody1()->getUserPointer());
    if (!a || !b) continue;
    for (std::size_t v = 0; v < vehicles.size(); ++v) {
      const PhysicsObject* self = vehicles[v]->physicsObject();
      // The vehicle can be either body of the pair. other stays null when it is neither, or when
      // it has no record, since a and b are not null here.
      CollisionObject3D* other = a == self ? b->owner : b == self ? a->owner : nullptr;
      auto& list = touching[v];
      // Two objects can share several manifolds, so the search keeps each one listed once and its
      // event single.
      if (other && std::find(list.begin(), list.end(), other) == list.end()) list.push_back(other);
    }
  }
  // A handler of one vehicle may remove another, so the plain pointers become refs before the
  // first emit.
  std::vector<NodeRef<VehicleBody3D>> refs(vehicles.begin(), vehicles.end());
  for (std::size_t v = 0; v < refs.size(); ++v)
    if (VehicleBody3D* vehicle = refs[v].get(); vehicle && vehicle->physicsObject())
      diffContacts(*vehicle, *vehicle->physicsObject(), touching[v]);
}

}  // namespace gloam
