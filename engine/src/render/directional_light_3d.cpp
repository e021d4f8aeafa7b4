/*
 * Builds DirectionalLight3D's class info on top of Light3D's at the first call, then returns that
 * same object.
 */
#include "gloam/render/directional_light_3d.h"

#include "gloam/core/class_info.h"

namespace gloam {

const ClassInfo& DirectionalLight3D::staticClassInfo() {
  static const ClassInfo info =
      ClassBuilder<DirectionalLight3D>("DirectionalLight3D", &Light3D::staticClassInfo()).build();
  return info;
}

}  // namespace gloam
