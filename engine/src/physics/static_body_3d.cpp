/*
 * Registers the static body's one extra field, animatable, on top of CollisionObject3D's, in a
 * class record built on the first call.
 */
#include "gloam/physics/static_body_3d.h"

#include "gloam/core/class_info.h"

namespace gloam {

const ClassInfo& StaticBody3D::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<StaticBody3D>("StaticBody3D", &CollisionObject3D::staticClassInfo())
                                    .field("animatable", &StaticBody3D::animatable)
                                    .build();
  return info;
}

}  // namespace gloam
