/*
 * Registers OmniLight3D as a child class of Light3D, adding no properties here.
 */
#include "gloam/render/omni_light_3d.h"

#include "gloam/core/class_info.h"

namespace gloam {

const ClassInfo& OmniLight3D::staticClassInfo() {
  static const ClassInfo info = ClassBuilder<OmniLight3D>("OmniLight3D", &Light3D::staticClassInfo()).build();
  return info;
}

}  // namespace gloam
