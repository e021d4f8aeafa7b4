#pragma once
// A tree with the animation module installed, test nodes with animatable fields, and animations
// written in the scene files' YAML form.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <string>
#include <string_view>

#include "gloam/animation/animation_module.h"
#include "gloam/animation/animation_player.h"
#include "gloam/animation/method_recorder.h"
#include "gloam/scene/node3d.h"
#include "support/tree_fixture.h"

namespace gloam::testing {

/// A node with one field of each animatable kind.
class Gadget : public Node3D {
  GLOAM_CLASS(Gadget, Node3D)

 public:
  double energy = 0.0;
  int count = 0;
  std::string text;
  Color modulate{1, 1, 1, 1};
  Vec2 offset{0.0f};
};

/// Reads YAML as the scene loader reads props into a generic value: maps, lists and scalars
/// (whole numbers, reals, true/false, texts).
inline Variant yamlValue(const YAML::Node& node) {
  if (node.IsSequence()) {
    Variant::Array items;
    for (const auto& item : node) items.push_back(yamlValue(item));
    return items;
  }
  if (node.IsMap()) {
    Variant::Dictionary entries;
    for (const auto& e : node) entries.push_back({e.first.as<std::string>(), yamlValue(e.second)});
    return entries;
  }
  const std::string& s = node.Scalar();
  if (node.Tag() == "!") return s;
  std::int64_t i;
  double d;
  bool b;
  if (YAML::convert<std::int64_t>::decode(node, i)) return i;
  if (YAML::convert<double>::decode(node, d)) return d;
  if (YAML::convert<bool>::decode(node, b)) return b;
  return s;
}

inline Variant yaml(std::string_view text) { return yamlValue(YAML::Load(std::string(text))); }

struct AnimationFixture : TreeFixture {
  AnimationFixture() {
    registerAnimationTypes(classes);
    installAnimation(tree);
    scene = add<Node3D>("Scene");
    gadget = scene->add<Gadget>();
    gadget->setName("Gadget");
    recorder = scene->add<MethodRecorder>();
    recorder->setName("Recorder");
    player = scene->add<AnimationPlayer>();
    player->setName("Player");
  }

  /// Replaces the player's animations with YAML; fails the test on a fault.
  void animations(std::string_view text) {
    std::string error;
    ASSERT_TRUE(player->setAnimationData(yaml(text), error)) << error;
  }

  /// Runs `seconds` of frames of `delta` seconds.
  void run(double seconds, double delta = 1.0 / 60.0) {
    const int frames = static_cast<int>(seconds / delta + 0.5);
    step(frames, delta);
  }

  Node3D* scene;
  Gadget* gadget;
  MethodRecorder* recorder;
  AnimationPlayer* player;
};

}  // namespace gloam::testing
