// One physics tick of the player in the real overworld, walking down the hill road from the
// house: the body's input, move and slide against the town, its floor ray and the drone rules
// (every fifth frame), the look rig and the sight ray with its hit tests. The world itself steps
// once outside the timing so the zones and the other bodies stay as they are in play.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "game/core/global.h"
#include "game/dialogue/player_sight.h"
#include "game/game_types.h"
#include "game/player/head_x.h"
#include "game/player/head_y.h"
#include "game/player/player.h"
#include "gloam/app/engine.h"
#include "gloam/input/input.h"
#include "gloam/physics/ray_cast_3d.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {
namespace {

class PlayerTick {
 public:
  PlayerTick() {
    ::setenv("GLOAM_ASSETS", GLOAM_BENCH_ASSETS, 1);
    std::string error;
    engine_ = startHeadlessGame("Scenes/overworld", error);
    if (!engine_) throw std::runtime_error(error);
    gloam::Node* scene = engine_->tree().currentScene();
    player_ = scene ? dynamic_cast<Player*>(scene->findDescendant("Player")) : nullptr;
    if (!player_) throw std::runtime_error("the overworld has no Player");
    for (int i = 0; i < 30; ++i) engine_->tree().iteration(1.0 / 60.0);
    // Free to walk, as after the opening.
    auto* global = dynamic_cast<Global*>(engine_->tree().root().findChild("Global"));
    global->Debug = false;
    global->PlayerLock = false;
    steps_ = player_->getNodeAs<gloam::RayCast3D>("StepCheck");
    engine_->tree().input().actionPress("move_forward");
  }

  void restart() { player_->teleport({-46.8f, 16.5f, 60.0f}); }

  /// The player's own part of one physics tick.
  void tick() {
    constexpr double kTick = 1.0 / 60.0;
    player_->physicsProcess(kTick);
    player_->headX()->physicsProcess(kTick);
    player_->headY()->physicsProcess(kTick);
    steps_->forceRaycastUpdate();
    PlayerSight* sight = player_->sight();
    sight->forceRaycastUpdate();
    sight->physicsProcess(kTick);
  }

  gloam::SceneTree& tree() { return engine_->tree(); }

 private:
  std::unique_ptr<gloam::Engine> engine_;
  Player* player_ = nullptr;
  gloam::RayCast3D* steps_ = nullptr;
};

void BM_PlayerTick(benchmark::State& state) {
  PlayerTick scene;
  scene.restart();
  int ticks = 0;
  for (auto _ : state) {
    scene.tick();
    if (++ticks % 240 == 0) {
      state.PauseTiming();
      scene.restart();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_PlayerTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pzq
