#include "gloam/scene/scene_types.h"

#include "gloam/core/class_registry.h"
#include "gloam/scene/camera3d.h"
#include "gloam/scene/node3d.h"
#include "gloam/scene/timer.h"

namespace gloam {

void registerSceneTypes(ClassRegistry& classes) {
  classes.add<Node>();
  classes.add<Node3D>();
  classes.add<Camera3D>();
  classes.add<Timer>();
}

}  // namespace gloam
