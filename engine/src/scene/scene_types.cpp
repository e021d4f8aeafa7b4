/*
 * Builds the reflection record of CallCounter and enters the five node classes named below into a
 * ClassRegistry.
 */
#include "gloam/scene/scene_types.h"

#include "gloam/core/class_registry.h"
#include "gloam/scene/call_counter.h"
#include "gloam/scene/camera3d.h"
#include "gloam/scene/node3d.h"
#include "gloam/scene/timer.h"

namespace gloam {

const ClassInfo& CallCounter::staticClassInfo() {
  // The parent is named through a call, so Node's record is obtained before this one is built,
  // whichever class is asked for first.
  static const ClassInfo info = ClassBuilder<CallCounter>("CallCounter", &Node::staticClassInfo())
                                    .field("calls", &CallCounter::calls)
                                    .field("lastArgument", &CallCounter::lastArgument)
                                    .method("hit", &CallCounter::hit)
                                    .method("hitWith", &CallCounter::hitWith)
                                    .build();
  return info;
}

void registerSceneTypes(ClassRegistry& classes) {
  classes.add<Node>();
  classes.add<Node3D>();
  classes.add<Camera3D>();
  classes.add<Timer>();
  classes.add<CallCounter>();
}

}  // namespace gloam
