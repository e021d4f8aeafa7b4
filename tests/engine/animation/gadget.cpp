/*
 * Publishes the gadget's fields by name, which is how tracks such as 'Gadget:energy' reach them.
 */
#include "animation_fixture.h"

namespace gloam::testing {

const ClassInfo& Gadget::staticClassInfo() {
  // Built once, on the first call, and linked to Node3D's info, so inherited properties such as
  // rotation can be animated too.
  static const ClassInfo info = ClassBuilder<Gadget>("Gadget", &Node3D::staticClassInfo())
                                    .field("energy", &Gadget::energy)
                                    .field("count", &Gadget::count)
                                    .field("text", &Gadget::text)
                                    .field("modulate", &Gadget::modulate)
                                    .field("offset", &Gadget::offset)
                                    .build();
  return info;
}

}  // namespace gloam::testing
