#pragma once
// Registration of the physics module: its node types and the per-tree physics world.
namespace gloam {

class ClassRegistry;
class SceneTree;

/// Adds StaticBody3D, CharacterBody3D, ScriptedCharacter3D, VehicleBody3D, VehicleWheel3D,
/// VehiclePilot3D, Area3D, CollisionShape3D and RayCast3D. Called once at start-up by the engine.
void registerPhysicsTypes(ClassRegistry& classes);

/// Adds the PhysicsWorld service to `tree`; its physics tick steps the world after the nodes'
/// physics hooks. Call once per tree, before any scene with bodies enters it.
void installPhysics(SceneTree& tree);

}  // namespace gloam
