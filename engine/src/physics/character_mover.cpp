#include "character_mover.h"

#include <algorithm>
#include <cmath>

#include "bullet_convert.h"
#include "gloam/physics/physics_world.h"
#include "physics_object.h"

namespace gloam {

namespace {

const btVector3 kUp(0.0f, 1.0f, 0.0f);

btVector3 horizontalOf(const btVector3& v) { return {v.x(), 0.0f, v.z()}; }

}  // namespace

CharacterMover::CharacterMover(CharacterBody3D& body, PhysicsWorld& world)
    : body_(body),
      bullet_(world.bullet()),
      record_(body.physicsObject()),
      transform_(splitScale(body.globalTransform()).rigid),
      tickLength_(static_cast<float>(world.tickLength())),
      cosFloor_(std::cos(glm::radians(std::clamp(body.floorMaxAngle, 0.0f, 89.0f)))) {
  filter_.mask = body.collisionMask();
  filter_.exclude = record_ ? record_->object.get() : nullptr;
}

bool CharacterMover::move() {
  const bool wasOnFloor = body_.onFloor_;
  body_.onFloor_ = body_.onWall_ = body_.onCeiling_ = false;
  body_.floor_.reset();
  btVector3 velocity = toBt(body_.velocity);
  if (!record_ || !record_->sweepShape) {
    transform_.setOrigin(transform_.getOrigin() + velocity * tickLength_);
    commit();
    return false;
  }
  bullet_.place(*record_, transform_);
  recover();
  slide(velocity, wasOnFloor);
  // Follow the floor down slopes and stairs; a body moving up (a jump) leaves it.
  if (!body_.onFloor_ && velocity.y() <= 0.01f) snapDown(wasOnFloor ? body_.floorSnapLength : 2.0f * kSkin + 0.03f);
  if (body_.onFloor_ && velocity.y() < 0.0f) velocity.setY(0.0f);
  body_.velocity = toVec(velocity);
  commit();
  return touched_;
}

void CharacterMover::slide(btVector3& velocity, bool wasOnFloor) {
  btVector3 motion = velocity * tickLength_;
  for (int i = 0; i < kMaxSlides && motion.length2() > 1e-12f; ++i) {
    const btVector3 start = transform_.getOrigin();
    auto hit = advance(motion);
    if (!hit) return;
    touched_ = true;
    btVector3 remaining = motion - (transform_.getOrigin() - start);
    const bool grounded = wasOnFloor || body_.onFloor_;
    if (isFloor(hit->normal)) {
      setFloor(*hit);
      slideOffFloor(remaining, velocity, hit->normal);
    } else if (isCeiling(hit->normal)) {
      body_.onCeiling_ = true;
      remaining -= hit->normal * remaining.dot(hit->normal);
      velocity -= hit->normal * std::min(0.0f, velocity.dot(hit->normal));
    } else if (grounded && stepUp(horizontalOf(remaining))) {
      return;
    } else {
      slideOffWall(remaining, velocity, hit->normal, grounded);
    }
    motion = remaining;
  }
}

std::optional<QueryHit> CharacterMover::sweep(const btVector3& motion, float minNormalY) const {
  btTransform from = transform_ * record_->sweepOffset;
  btTransform to = from;
  to.setOrigin(from.getOrigin() + motion);
  auto hit = bullet_.sweep(*record_->sweepShape, from, to, filter_, minNormalY);
  if (hit) hit->normal = roundShapeNormal(*hit, from.getOrigin() + motion * hit->fraction, from.getBasis());
  return hit;
}

// Bullet's sweep normals are rough at triangle edges; for a capsule or sphere the exact normal
// runs from the touching point to the shape's core.
btVector3 CharacterMover::roundShapeNormal(const QueryHit& hit, const btVector3& center,
                                           const btMatrix3x3& basis) const {
  btVector3 core = center;
  const int type = record_->sweepShape->getShapeType();
  if (type == CAPSULE_SHAPE_PROXYTYPE) {
    const auto* capsule = static_cast<const btCapsuleShape*>(record_->sweepShape);
    const btVector3 axis = basis.getColumn(capsule->getUpAxis());
    const float half = capsule->getHalfHeight();
    core = center + axis * std::clamp((hit.point - center).dot(axis), -half, half);
  } else if (type != SPHERE_SHAPE_PROXYTYPE) {
    return hit.normal;
  }
  const btVector3 normal = core - hit.point;
  return normal.length2() > 1e-8f ? normal.normalized() : hit.normal;
}

std::optional<QueryHit> CharacterMover::advance(const btVector3& motion, bool floorsOnly) {
  auto hit = sweep(motion, floorsOnly ? cosFloor_ - 1e-3f : -2.0f);
  if (!hit) {
    transform_.setOrigin(transform_.getOrigin() + motion);
    return std::nullopt;
  }
  const float length = motion.length();
  const float travel = std::max(0.0f, hit->fraction * length - kSkin);
  transform_.setOrigin(transform_.getOrigin() + motion * (travel / length));
  return hit;
}

bool CharacterMover::isFloor(const btVector3& normal) const { return normal.dot(kUp) >= cosFloor_; }

bool CharacterMover::isCeiling(const btVector3& normal) const { return -normal.dot(kUp) >= cosFloor_; }

void CharacterMover::setFloor(const QueryHit& hit) {
  body_.onFloor_ = true;
  body_.floorNormal_ = toVec(hit.normal);
  body_.floor_ = hit.object ? hit.object->owner : nullptr;
}

// On a floor the body keeps its horizontal course and follows the slope: gravity pressing into a
// slope does not make it slide down.
void CharacterMover::slideOffFloor(btVector3& remaining, btVector3& velocity, const btVector3& normal) {
  btVector3 horizontal = horizontalOf(remaining);
  horizontal.setY(-(normal.x() * horizontal.x() + normal.z() * horizontal.z()) / normal.y());
  remaining = horizontal;
  // Landing stops the fall; the floor never throws the body upwards.
  velocity.setY(std::min(velocity.y(), 0.0f));
}

// A grounded body slides along walls level, so it cannot walk up a steep slope or wall; in the air
// a steep slope may deflect it sideways or down, never up.
void CharacterMover::slideOffWall(btVector3& remaining, btVector3& velocity, const btVector3& normal, bool grounded) {
  body_.onWall_ = true;
  btVector3 push = normal;
  if (grounded) {
    push = horizontalOf(normal);
    if (push.length2() < 1e-6f) push = normal;
    push.normalize();
  }
  const float motionY = remaining.y();
  const float velocityY = velocity.y();
  remaining -= push * remaining.dot(push);
  velocity -= push * std::min(0.0f, velocity.dot(push));
  remaining.setY(std::min(remaining.y(), std::max(motionY, 0.0f)));
  velocity.setY(std::min(velocity.y(), std::max(velocityY, 0.0f)));
}

// Up by the step height, across, then down: accepted only if it lands on a floor. The probe
// reaches at least kStepProbe across so a rounded foot finds the step's flat top, not its edge;
// the body itself then moves across only as far as this tick's motion.
bool CharacterMover::stepUp(const btVector3& horizontal) {
  const float length = horizontal.length();
  if (length < 1e-4f || body_.maxStepHeight <= 0.0f) return false;
  const btTransform saved = transform_;
  advance(kUp * body_.maxStepHeight);
  const btVector3 raised = transform_.getOrigin();
  const btVector3 probe = horizontal * (std::max(length, kStepProbe) / length);
  advance(probe);
  const float across = (transform_.getOrigin() - raised).length();
  const float drop = (transform_.getOrigin().y() - saved.getOrigin().y()) + kSkin * 2.0f;
  auto landing = across >= std::min(length, 0.5f * kStepProbe) ? advance(-kUp * drop) : std::nullopt;
  const float climb = transform_.getOrigin().y() - saved.getOrigin().y();
  if (!landing || !isFloor(landing->normal) || climb < 0.5f * kSkin) {
    transform_ = saved;
    return false;
  }
  setFloor(*landing);
  const btVector3 moved = horizontal * (std::min(length, across) / length);
  transform_.setOrigin(saved.getOrigin() + moved + kUp * climb);
  touched_ = true;
  return true;
}

void CharacterMover::snapDown(float distance) {
  const btTransform saved = transform_;
  auto hit = advance(-kUp * distance);
  if (hit && !isFloor(hit->normal)) {
    // Touching a steep slope: a floor right below still holds the body (the foot of a ramp), but
    // look only a little way so the body never sinks into the slope.
    transform_ = saved;
    hit = advance(-kUp * (2.0f * kSkin + 0.03f), true);
  }
  if (hit && isFloor(hit->normal)) {
    setFloor(*hit);
    return;
  }
  transform_ = saved;
}

// Pushes the body out of anything it overlaps (a door swung into it, a bad spawn point).
void CharacterMover::recover() {
  for (int iteration = 0; iteration < 4; ++iteration) {
    btVector3 push(0, 0, 0);
    bullet_.contacts(*record_, filter_, [&](PhysicsObject&, const btVector3& outward, float distance) {
      if (distance < -0.001f) push += outward * (-distance);
    });
    if (push.length2() < 1e-10f) return;
    transform_.setOrigin(transform_.getOrigin() + push);
    bullet_.place(*record_, transform_);
  }
}

void CharacterMover::commit() {
  body_.setGlobalPosition(toVec(transform_.getOrigin()));
  if (record_) bullet_.place(*record_, splitScale(body_.globalTransform()).rigid);
}

}  // namespace gloam
