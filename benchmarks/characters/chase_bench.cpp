// The intruder chasing the player through the real overworld: the time of its physics tick
// (path query, steering, move and slide, the chase's sounds and state requests), measured on
// its own while the rest of the game runs headless. The player walks a ring through the kitchen
// and the living room so the path is planned anew as the target moves; each catch puts the intruder
// back on the kitchen marker. Prints the mean, the 99th percentile and the worst tick.
//   build/NAME/benchmarks/characters/bench_characters_chase [SCENE] [TICKS]
// With CHASE_SLOW=1 in the environment every tick above 2 ms is printed with both places.
// SCENE defaults to Scenes/overworld; Scenes/dev/characters_street is the characters' own street.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "game/characters/npc.h"
#include "game/core/scene_manager.h"
#include "game/core/signal_bus.h"
#include "game/game_types.h"
#include "gloam/app/engine.h"
#include "gloam/core/class_info.h"
#include "gloam/physics/collision_object_3d.h"
#include "gloam/scene/node3d.h"
#include "gloam/scene/timer.h"

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> values, double share) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

// Where the player walks while chased: a ring through the kitchen and the living room of the
// house, round the arch between them, 7 m west of the kitchen marker the chase starts from.
std::vector<gloam::Vec3> loopAround(gloam::Vec3 centre) {
  std::vector<gloam::Vec3> points;
  for (float a = 0.0f; a < 6.28f; a += 0.35f)
    points.push_back(centre + gloam::Vec3(4.0f * std::cos(a), 0.0f, 4.0f * std::sin(a)));
  return points;
}

pzq::NPC* intruder(gloam::Engine& engine, const std::string& path) {
  gloam::Node* node = engine.tree().root().getNode(path);
  if (auto* npc = dynamic_cast<pzq::NPC*>(node)) return npc;
  std::fprintf(stderr, "chase benchmark: no intruder at %s\n", path.c_str());
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("GLOAM_ASSETS", GLOAM_BENCH_ASSETS, 0);
  const std::string scene = argc > 1 ? argv[1] : "Scenes/overworld";
  const int ticks = argc > 2 ? std::atoi(argv[2]) : 1800;
  gloam::EngineOptions options;
  options.headless = true;
  options.fixedFps = 60;
  gloam::Engine engine(options);
  pzq::registerGameTypes(engine.classes());
  std::string error;
  if (!engine.boot(pzq::gameAutoloads(), pzq::kMainScene, error)) {
    std::fprintf(stderr, "chase benchmark: %s\n", error.c_str());
    return 1;
  }
  gloam::setProperty(*engine.tree().root().getNode("Global"), "Debug", gloam::Variant(true));
  auto* manager = dynamic_cast<pzq::SceneManager*>(engine.tree().root().getNode("SceneManager"));
  manager->changeScene(scene);
  for (int i = 0; i < 10; ++i) engine.step();
  pzq::NPC* killer = intruder(engine, pzq::kKillerPath);
  auto* player = engine.tree().root().getNodeAs<gloam::CollisionObject3D>("SceneManager/Overworld/Player");
  if (!killer || !player) return 1;

  // The intruder's tick is run by hand, timed, between the game's own steps.
  killer->setPhysicsProcessing(false);
  pzq::sendIntruderFromKitchen(*killer);
  const gloam::Vec3 start = killer->globalPosition();
  const std::vector<gloam::Vec3> walk = loopAround(start + gloam::Vec3(-7.0f, 0.9f, -2.4f));
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(ticks));
  int catches = 0;
  // The first ticks of a chase load its sounds and the manic face; the game warms those while
  // its screen is still black, so they are left out here too.
  const int warmUp = 120;
  for (int i = -warmUp; i < ticks; ++i) {
    if (i % 30 == 0) player->teleport(walk[static_cast<std::size_t>(i / 30 + warmUp) % walk.size()]);
    engine.step();
    const auto t0 = Clock::now();
    killer->physicsProcess(1.0 / 60.0);
    if (i >= 0) times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    if (i >= 0 && std::getenv("CHASE_SLOW") && times.back() > 2000.0)
      std::printf("slow tick %d: %.0f us, player at (%.1f, %.1f, %.1f), intruder at (%.1f, %.1f, %.1f)\n", i,
                  times.back(), player->globalPosition().x, player->globalPosition().y, player->globalPosition().z,
                  killer->globalPosition().x, killer->globalPosition().y, killer->globalPosition().z);
    if (killer->caught) {
      ++catches;
      killer->caught = false;
      // No ending: the chase starts over from the kitchen.
      if (auto* timer = dynamic_cast<gloam::Timer*>(killer->findChild("StabbedTimer"))) timer->stop();
      pzq::sendIntruderFromKitchen(*killer);
    }
  }
  const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
  std::printf("%s: %d intruder ticks chasing, %d catches\n", scene.c_str(), ticks, catches);
  std::printf("tick: mean %.1f us, p99 %.1f us, worst %.1f us (goal: mean <= 100 us, worst <= 1000 us)\n", mean,
              percentile(times, 0.99), *std::max_element(times.begin(), times.end()));
  return 0;
}
