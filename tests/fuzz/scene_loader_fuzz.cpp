// libFuzzer target: the scene loader must refuse any malformed scene text with a message.
#include <cstddef>
#include <cstdint>

#include "gloam/core/class_registry.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_types.h"

// Parses arbitrary bytes as scene text and instances any scene that parses, using a registry built
// once and a library made anew for each input. A refusal must carry a message, otherwise the trap
// reports the input as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static gloam::ClassRegistry classes = [] {
    gloam::ClassRegistry c;
    gloam::registerSceneTypes(c);
    return c;
  }();
  gloam::SceneLibrary library(classes, "/nonexistent");
  std::string_view text(reinterpret_cast<const char*>(data), size);
  gloam::SceneLoad load = library.parse(text, "fuzz.yaml");
  if (load.ok()) {
    std::string error;
    auto node = library.instance(*load.scene, error);
    (void)node;
  } else if (load.error.empty()) {
    __builtin_trap();
  }
  return 0;
}
