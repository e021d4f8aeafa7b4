/*
 * Connects physics to the engine in two steps: one hands the node classes to the registry, the
 * other gives a scene tree its PhysicsWorld service.
 */
#include "gloam/physics/physics_module.h"

#include "gloam/core/class_registry.h"
#include "gloam/physics/area_3d.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/physics/physics_world.h"
#include "gloam/physics/ray_cast_3d.h"
#include "gloam/physics/scripted_character_3d.h"
#include "gloam/physics/static_body_3d.h"
#include "gloam/physics/vehicle_body_3d.h"
#include "gloam/physics/vehicle_pilot_3d.h"
#include "gloam/physics/vehicle_wheel_3d.h"

namespace gloam {

void registerPhysicsTypes(ClassRegistry& classes) {
  classes.add<StaticBody3D>();
  classes.add<CharacterBody3D>();
  classes.add<ScriptedCharacter3D>();
  classes.add<VehicleBody3D>();
  classes.add<VehicleWheel3D>();
  classes.add<VehiclePilot3D>();
  classes.add<Area3D>();
  classes.add<CollisionShape3D>();
  classes.add<RayCast3D>();
}

void installPhysics(SceneTree& tree) {
  // A second call keeps the world the tree already has, so the objects and rays in it stay
  // registered.
  if (!tree.service<PhysicsWorld>()) tree.addService(std::make_unique<PhysicsWorld>());
}

}  // namespace gloam
