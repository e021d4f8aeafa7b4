#pragma once
// Makes the Bullet side of a body or area from its enabled child shapes.
#include <memory>
#include <string>

#include "physics_object.h"

namespace gloam {

/// Nothing when the object has no usable shape; `error` names faulty shapes (they are skipped).
std::unique_ptr<PhysicsObject> buildPhysicsObject(CollisionObject3D& object, std::string& error);

}  // namespace gloam
