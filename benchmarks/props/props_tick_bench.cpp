// One physics tick of the props house with and without a development copy of the overworld's
// props: as many doors, zones, collision switches, shown meshes, barriers, text swappers, story
// sounds and lanterns as the town and the house hold, with the player walking through the zones
// and the story's events arriving. The difference between the two runs is what the props cost.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "game/core/signal_bus.h"
#include "game/game_types.h"
#include "gloam/app/engine.h"
#include "gloam/core/console.h"
#include "gloam/physics/character_body_3d.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {
namespace {

enum Kinds : int { kDoors = 1, kZones = 2, kSwitches = 4, kMeshes = 8, kBarriers = 16, kSounds = 32, kAll = 63 };

std::string propsCopy(int kinds) {
  std::string yaml = "root:\n  name: PropsCopy\n  type: Node3D\n  children:\n";
  auto add = [&yaml](const std::string& node) { yaml += "    - " + node + "\n"; };
  if (kinds & kDoors) {
    for (int i = 0; i < 14; ++i)
      add("{name: Door_" + std::to_string(i) + "|Anim, instance: Scenes/doors/door, props: {position: [" +
          std::to_string(-5 + i * 0.9) + ", 0, 5.5]}}");
    add("{name: Doors, instance: Scenes/doors/double_door, props: {position: [0, 0, -5.5]}}");
    add("{name: Booth, instance: Scenes/doors/phone_booth, props: {position: [20, 0, 4]}}");
    add("{name: Lanterns, instance: Scenes/props/takeaway_lanterns, props: {position: [0, 0, -5.3]}}");
  }
  if (kinds & kZones) {
    for (int i = 0; i < 4; ++i)
      add("{name: Bay" + std::to_string(i) + ", instance: Scenes/props/parking_bay, props: {position: [" +
          std::to_string(10 + i * 3) + ", 0, -4]}}");
    const char* zones[] = {"Menu",      "quabThrow",    "killerLean",    "exitTakeaway",   "rubbishBins",
                           "startWalk", "enterBedroom", "enterBathroom", "turnAroundHill", "turnAroundTown"};
    int z = 0;
    for (const char* zone : zones)
      add(std::string("{name: ") + zone + ", type: Area3D, component: LocationArea, props: {position: [" +
          std::to_string(-4 + 2 * z++) +
          ", 1.1, 2]}, children: [{name: Shape, type: CollisionShape3D, component: "
          "toggleCollision, props: {shape: box, size: [1.5, 2, 1.5]}}" +
          (std::string(zone) == "rubbishBins" ? ", {name: trash, type: Node3D}" : "") + "]}");
  }
  if (kinds & kSwitches)
    for (int i = 0; i < 40; ++i)
      add("{name: Story" + std::to_string(i) + ", type: StaticBody3D, props: {position: [" + std::to_string(i % 10) +
          ", 0.5, " + std::to_string(-2 - i / 10) +
          "]}, children: [{name: Shape, type: CollisionShape3D, component: "
          "toggleCollision, props: {shape: box, size: [0.3, 0.3, 0.3]}}]}");
  if (kinds & kMeshes)
    for (int i = 0; i < 40; ++i)
      add("{name: home_plim" + std::to_string(i) +
          ", type: MeshInstance3D, component: meshVisibility, props: {mesh: {primitive: box, size: [0.2, 0.2, 0.2]}}}");
  if (kinds & kBarriers)
    for (int i = 0; i < 12; ++i)
      add("{name: Barrier" + std::to_string(i) +
          ", type: StaticBody3D, children: [{name: Shape, type: CollisionShape3D, "
          "props: {shape: box, size: [4, 2, 0.2]}, children: [{name: " +
          (i % 3 ? "DriveBarrier" : "EndBarrier") + std::to_string(i) +
          ", type: MeshInstance3D, component: InvisRange, props: {mesh: {primitive: quad, size: "
          "[4, 2]}, materials: [{shader: Shaders/barrier}]}}]}]}");
  if (kinds & kSounds)
    for (int i = 0; i < 12; ++i)
      add("{name: story" + std::to_string(i) + "Radio, type: AudioStreamPlayer3D, component: playSound}");
  return yaml;
}

class PropsTick {
 public:
  /// `kinds`: which props the copy holds (0: the props house alone).
  explicit PropsTick(int kinds) {
    ::setenv("GLOAM_ASSETS", GLOAM_BENCH_ASSETS, 1);
    std::string error;
    engine_ = startHeadlessGame("Scenes/dev/core_timers", error);
    if (!engine_) throw std::runtime_error(error);
    std::unique_ptr<gloam::Node> house = engine_->scenes().instance("Scenes/dev/props_house", error);
    if (!house) throw std::runtime_error(error);
    house_ = engine_->tree().root().addChild(std::move(house));
    if (kinds != 0) {
      gloam::SceneLoad copy = engine_->scenes().parse(propsCopy(kinds), "props_copy.yaml");
      if (!copy.ok()) throw std::runtime_error(copy.error);
      house_->addChild(engine_->scenes().instance(*copy.scene));
    }
    for (int i = 0; i < 30; ++i) engine_->tree().iteration(1.0 / 60.0);
    player_ = dynamic_cast<gloam::CharacterBody3D*>(house_->getNode("Player"));
    bus_ = dynamic_cast<SignalBus*>(engine_->tree().root().findChild("SignalBus"));
  }

  /// The story's events of a busy tick, as every prop of the copy hears them: a collision
  /// toggle, a shown mesh, the barriers' drive switch, a text, a sound key and a door key.
  void storyEvents(int index) {
    bus_->emitDisableCollision("Story", "toggle");
    bus_->emitChangeVisible(index % 2 == 0, "home_plim");
    bus_->emitInvisRange(index % 2 == 0);
    bus_->emitChangeText("housePhone", "context", "接");
    bus_->emitPlaySound("NoSuchSound");
    bus_->emitDoorBurst("NoSuchDoor");
  }

  /// One frame of 1/60 s (one physics tick) with the player crossing the zones and, now and then,
  /// the story's events that reach every prop.
  void frame(int index) {
    player_->teleport(gloam::Vec3(-4.0f + static_cast<float>(index % 20), 0.95f, 2.0f));
    if (index % 30 == 0) {
      bus_->emitDisableCollision("Story", "toggle");
      bus_->emitChangeVisible(index % 60 == 0, "home_plim");
      bus_->emitInvisRange(index % 60 == 0);
    }
    engine_->tree().iteration(1.0 / 60.0);
  }

 private:
  std::unique_ptr<gloam::Engine> engine_;
  gloam::Node* house_ = nullptr;
  gloam::CharacterBody3D* player_ = nullptr;
  SignalBus* bus_ = nullptr;
};

// The argument is the set of kinds in the copy: 0 none, 63 all, one bit for each kind alone.
void BM_HouseTick(benchmark::State& state) {
  PropsTick scene(static_cast<int>(state.range(0)));
  int index = 0;
  for (auto _ : state) scene.frame(index++);
}

// The props' own work: the listeners of the whole copy answering one busy tick's events.
void BM_StoryEventsOverTheCopy(benchmark::State& state) {
  PropsTick scene(kAll);
  int index = 0;
  for (auto _ : state) scene.storyEvents(index++);
}
BENCHMARK(BM_StoryEventsOverTheCopy)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_HouseTick)
    ->Unit(benchmark::kMicrosecond)
    ->ArgName("kinds")
    ->Args({0})
    ->Args({kAll})
    ->Args({kDoors})
    ->Args({kZones})
    ->Args({kSwitches})
    ->Args({kMeshes})
    ->Args({kBarriers})
    ->Args({kSounds});

}  // namespace
}  // namespace pzq
