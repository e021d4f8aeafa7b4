#pragma once
// A tree with the physics world installed, and builders for the small worlds the tests need.
#include <glm/gtc/constants.hpp>

#include "gloam/physics/area_3d.h"
#include "gloam/physics/collision_shape_3d.h"
#include "gloam/physics/physics_module.h"
#include "gloam/physics/physics_world.h"
#include "gloam/physics/scripted_character_3d.h"
#include "gloam/physics/static_body_3d.h"
#include "gloam/physics/vehicle_body_3d.h"
#include "support/tree_fixture.h"

namespace gloam::testing {

struct PhysicsFixture : TreeFixture {
  explicit PhysicsFixture(std::filesystem::path resourceRoot = {}) : TreeFixture(std::move(resourceRoot)) {
    registerPhysicsTypes(classes);
    installPhysics(tree);
  }

  PhysicsWorld& world() { return *tree.service<PhysicsWorld>(); }

  /// A static box; `rotation` in degrees.
  StaticBody3D* box(std::string name, Vec3 center, Vec3 size, CollisionBits layer = collision_layers::kDefault,
                    Vec3 rotation = Vec3(0.0f)) {
    auto* body = add<StaticBody3D>();
    body->setName(std::move(name));
    body->setPosition(center);
    body->setRotation(rotation);
    body->setCollisionLayer(layer);
    body->add<CollisionShape3D>("Shape")->setBox(size);
    return body;
  }

  /// Flat ground on the ground layer: its top at y = 0.
  StaticBody3D* ground(float halfSize = 50.0f) {
    return box("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(2.0f * halfSize, 1.0f, 2.0f * halfSize),
               collision_layers::kGround);
  }

  /// A walker of 1.8 m (capsule radius 0.35) whose origin is at its feet, standing at `feet`.
  ScriptedCharacter3D* walker(Vec3 feet, CollisionBits mask = collision_layers::kDefault | collision_layers::kGround) {
    auto* body = add<ScriptedCharacter3D>();
    body->setName("Walker");
    body->setPosition(feet + Vec3(0.0f, 0.02f, 0.0f));
    body->setCollisionMask(mask);
    auto* shape = body->add<CollisionShape3D>("Collision");
    shape->setCapsule(0.35f, 1.8f);
    shape->setPosition(Vec3(0.0f, 0.9f, 0.0f));
    return body;
  }

  Area3D* area(std::string name, Vec3 center, Vec3 size) {
    auto* zone = add<Area3D>();
    zone->setName(std::move(name));
    zone->setPosition(center);
    zone->add<CollisionShape3D>("Shape")->setBox(size);
    return zone;
  }

  void seconds(double s) { step(static_cast<int>(s * 60.0 + 0.5)); }
};

/// Counts an area's notices.
struct NoticeCounter {
  int bodyEntered = 0;
  int bodyExited = 0;
  int areaEntered = 0;
  explicit NoticeCounter(Area3D& area) {
    area.bodyEntered.connect(nullptr, [this](Node*) { ++bodyEntered; });
    area.bodyExited.connect(nullptr, [this](Node*) { ++bodyExited; });
    area.areaEntered.connect(nullptr, [this](Node*) { ++areaEntered; });
  }
};

}  // namespace gloam::testing
