// libFuzzer target: the model loader must refuse any damaged .glb with a message, and whatever it
// accepts must build into nodes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gloam/animation/animation_module.h"
#include "gloam/core/class_registry.h"
#include "gloam/model/model_import.h"
#include "gloam/model/model_module.h"
#include "gloam/physics/physics_module.h"
#include "gloam/render/render_module.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_types.h"

// Feeds arbitrary bytes to the model importer and instances whatever it accepts. The class
// registry is static, so it is filled once per process and shared by later inputs, while the
// library is new for each. An instancing error is allowed here; a refused import with an empty
// message is not.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static gloam::ClassRegistry classes = [] {
    gloam::ClassRegistry c;
    gloam::registerSceneTypes(c);
    gloam::registerPhysicsTypes(c);
    gloam::registerAnimationTypes(c);
    gloam::registerRenderTypes(c);
    gloam::registerModelTypes(c);
    return c;
  }();
  gloam::SceneLibrary library(classes, "/nonexistent");
  gloam::SceneLoad load =
      gloam::importModel(std::span<const std::uint8_t>(data, size), "Models/fuzz.glb", "/nonexistent", classes);
  if (load.ok()) {
    std::string error;
    auto node = library.instance(*load.scene, error);
    (void)node;
  } else if (load.error.empty()) {
    // A trap ends the process, which libFuzzer records as a crash together with the input.
    __builtin_trap();
  }
  return 0;
}
