// Advancing a crowd of animation players: 200 figures, each with six property tracks (positions
// and rotations of its parts) and a method key per lap, as a town full of moving props would be.
// The goal is well under 0.2 ms per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "gloam/animation/animation_module.h"
#include "gloam/animation/animation_player.h"
#include "gloam/animation/method_recorder.h"
#include "gloam/core/class_registry.h"
#include "gloam/input/input.h"
#include "gloam/input/input_map.h"
#include "gloam/scene/node3d.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/scene/scene_types.h"

namespace gloam {
namespace {

Animation sway() {
  Animation a;
  a.name = "sway";
  a.length = 1.0;
  a.loop = LoopMode::Linear;
  const char* parts[] = {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};
  for (int i = 0; i < 6; ++i) {
    PropertyTrack t{NodePath(parts[i]), i % 2 ? "rotation" : "position", {}};
    for (int k = 0; k <= 4; ++k) {
      PropertyKey key;
      key.time = k * 0.25;
      key.value = Vec3(static_cast<float>(k % 2) * 20.0f, static_cast<float>(i), 0.0f);
      key.interp = i == 5 ? Interpolation::Cubic : Interpolation::Linear;
      t.keys.push_back(std::move(key));
    }
    a.propertyTracks.push_back(std::move(t));
  }
  MethodKey step;
  step.time = 0.5;
  step.method = "record";
  a.methodTracks.push_back({NodePath("Steps"), {step}});
  return a;
}

struct Crowd {
  explicit Crowd(int count) : scenes(classes, {}) {
    registerSceneTypes(classes);
    registerAnimationTypes(classes);
    installAnimation(tree);
    tree.console().setEcho(false);
    const Animation animation = sway();
    for (int i = 0; i < count; ++i) {
      auto* figure = tree.root().add<Node3D>("Figure" + std::to_string(i));
      for (const char* part : {"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}) figure->add<Node3D>(part);
      figure->add<MethodRecorder>()->setName("Steps");
      auto* player = figure->add<AnimationPlayer>();
      std::string error;
      if (!player->addAnimation(animation, error)) throw std::runtime_error(error);
      player->play("sway");
      player->seek(0.37 * i, false);  // out of step, as a crowd is
    }
  }
  ClassRegistry classes;
  InputMap inputMap;
  Input input{inputMap};
  SceneLibrary scenes;
  SceneTree tree{inputMap, input, scenes};
};

void advanceCrowd(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) crowd.tree.iteration(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(advanceCrowd)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gloam
