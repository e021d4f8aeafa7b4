#pragma once
// PhysicsWorld: the Bullet world of one scene tree, a TreeService. Each physics tick (after the
// nodes' physics hooks) it follows moved areas, characters and animatable bodies, steps vehicles,
// tells areas and vehicles of contacts that began or ended, and updates ray casts. At the end of
// the frame it applies deferred shape switches. Installed by installPhysics().
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gloam/core/math.h"
#include "gloam/physics/collision_layers.h"
#include "gloam/scene/node_ref.h"
#include "gloam/scene/scene_tree.h"

namespace gloam {

class Area3D;
class BulletWorld;
class CollisionObject3D;
class CollisionShape3D;
class RayCast3D;
class VehicleBody3D;
class VehicleWheel3D;

struct RayQuery {
  Vec3 from{0.0f};
  Vec3 to{0.0f};
  CollisionBits mask = collision_layers::kAll;
  bool bodies = true;
  bool areas = false;
  const CollisionObject3D* exclude = nullptr;
};

struct RayHit {
  CollisionObject3D* collider = nullptr;
  Vec3 point{0.0f};   ///< world space
  Vec3 normal{0.0f};  ///< world space, unit length
};

class PhysicsWorld final : public TreeService {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  Vec3 gravity() const;  ///< m/s², (0, -9.8, 0) by default; pulls vehicles
  /// Also wakes sleeping vehicles.
  void setGravity(Vec3 gravity);
  /// Rays cast so far: ray casts, castRay and the vehicles' wheels.
  std::uint64_t raysCast() const;

  /// The nearest hit along the segment, or nothing.
  std::optional<RayHit> castRay(const RayQuery& query);

  void physicsTick(double delta) override;
  void endOfFrame() override;

  // Called by the physics nodes.
  void markDirty(CollisionObject3D& object);
  void deferShapeSwitch(CollisionShape3D& shape, bool disabled);
  /// Rays join as they enter the tree and are cast every tick until they leave.
  void add(RayCast3D* ray);
  void remove(const RayCast3D* ray);
  /// A wheel joining or leaving its vehicle rebuilds the vehicle.
  void add(VehicleWheel3D* wheel);
  void remove(const VehicleWheel3D* wheel);
  /// Rebuilds objects whose shapes changed; cheap when nothing did.
  void flush();
  BulletWorld& bullet() { return *bullet_; }
  double tickLength() const { return tickLength_; }

 private:
  struct ShapeSwitch {
    NodeRef<CollisionShape3D> shape;
    bool disabled;
  };
  void rebuild(CollisionObject3D& object);
  void detach(CollisionObject3D& object);
  /// Drops the object, and every freed one, from the lists.
  void forget(const CollisionObject3D& object);
  void syncMovedObjects();
  void updateAreas();
  void updateRays();

  std::unique_ptr<BulletWorld> bullet_;
  std::vector<NodeRef<CollisionObject3D>> objects_;
  // The areas and vehicles among objects_, in the same order: the tick's passes over them need
  // not look at every static body of a town.
  std::vector<NodeRef<Area3D>> areas_;
  std::vector<NodeRef<VehicleBody3D>> vehicles_;
  // The objects among objects_ whose place follows their node each tick (all but the static
  // bodies that are not animatable, as each was when it entered the world), in the same order.
  std::vector<NodeRef<CollisionObject3D>> followers_;
  std::vector<NodeRef<CollisionObject3D>> dirty_;
  std::vector<ShapeSwitch> switches_;
  std::vector<NodeRef<RayCast3D>> rays_;
  double tickLength_ = 1.0 / 60.0;
};

}  // namespace gloam
