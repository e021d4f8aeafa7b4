// One physics tick of the car in the real overworld, driven from the house's bay down the hill
// road: the car's own step (controls, engine force, sounds, steering, parking label, the cabin's
// sight ray) and, for scale, the physics world's whole step with the car in it. The car is put in
// the town as the overworld instances it, at the house's spawn point. Then the world's step with
// the car parked in its bay and nobody in it, as through most of the game: held awake, and free
// to sleep once it has come to rest.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "game/core/global.h"
#include "game/game_types.h"
#include "game/vehicle/vehicle_control.h"
#include "gloam/app/engine.h"
#include "gloam/input/input.h"
#include "gloam/physics/physics_world.h"
#include "gloam/physics/ray_cast_3d.h"
#include "gloam/scene/scene_library.h"
#include "gloam/scene/scene_tree.h"

namespace pzq {
namespace {

const gloam::Vec3 kStart{-29.5f, 15.2f, 64.0f};

class CarTick {
 public:
  CarTick() {
    ::setenv("GLOAM_ASSETS", GLOAM_BENCH_ASSETS, 1);
    std::string error;
    engine_ = startHeadlessGame("Scenes/overworld", error);
    if (!engine_) throw std::runtime_error(error);
    gloam::Node* scene = engine_->tree().currentScene();
    car_ = dynamic_cast<VehicleControl*>(scene->findDescendant("Car"));
    if (!car_) {
      gloam::SceneLoad loaded = engine_->scenes().load("Scenes/car");
      if (!loaded.ok()) throw std::runtime_error(loaded.error);
      car_ = dynamic_cast<VehicleControl*>(scene->addChild(engine_->scenes().instance(*loaded.scene)));
    }
    if (!car_) throw std::runtime_error("no car");
    restart();
    for (int i = 0; i < 30; ++i) engine_->tree().iteration(1.0 / 60.0);
    auto* global = dynamic_cast<Global*>(engine_->tree().root().findChild("Global"));
    if (!global) throw std::runtime_error("no Global");
    global->Debug = false;
    global->PlayerLock = false;
    global->inputDevice = "Keyboard : Device 0";
    car_->enterVehicle();
    car_->ignition = 2;
    // Its own step, which the world's benchmark leaves out, keeps a driven car awake.
    car_->canSleep = false;
    engine_->tree().input().actionPress("move_forward");
    sight_ = car_->sight.get();
    world_ = engine_->tree().service<gloam::PhysicsWorld>();
  }

  void restart() {
    car_->teleport(kStart);
    car_->setGlobalRotation({0.0f, 90.0f, 0.0f});
    car_->setLinearVelocity(gloam::Vec3(0.0f));
  }

  void carTick() {
    car_->physicsProcess(1.0 / 60.0);
    if (sight_) sight_->forceRaycastUpdate();
  }
  void worldTick() { world_->physicsTick(1.0 / 60.0); }

 private:
  std::unique_ptr<gloam::Engine> engine_;
  VehicleControl* car_ = nullptr;
  gloam::RayCast3D* sight_ = nullptr;
  gloam::PhysicsWorld* world_ = nullptr;
};

template <void (CarTick::*Tick)()>
void run(benchmark::State& state, CarTick& scene) {
  int ticks = 0;
  for (auto _ : state) {
    (scene.*Tick)();
    if (Tick == &CarTick::carTick) {
      state.PauseTiming();
      scene.worldTick();
      state.ResumeTiming();
    }
    if (++ticks % 600 == 0) {
      state.PauseTiming();
      scene.restart();
      state.ResumeTiming();
    }
  }
}

void BM_CarTick(benchmark::State& state) {
  static CarTick scene;
  run<&CarTick::carTick>(state, scene);
}
BENCHMARK(BM_CarTick)->Unit(benchmark::kMicrosecond);

void BM_PhysicsWorldWithCar(benchmark::State& state) {
  static CarTick scene;
  run<&CarTick::worldTick>(state, scene);
}
BENCHMARK(BM_PhysicsWorldWithCar)->Unit(benchmark::kMicrosecond);

class ParkedCar {
 public:
  ParkedCar() {
    ::setenv("GLOAM_ASSETS", GLOAM_BENCH_ASSETS, 1);
    std::string error;
    engine_ = startHeadlessGame("Scenes/overworld", error);
    if (!engine_) throw std::runtime_error(error);
    car_ = dynamic_cast<VehicleControl*>(engine_->tree().currentScene()->findDescendant("Car"));
    world_ = engine_->tree().service<gloam::PhysicsWorld>();
    if (!car_ || !world_) throw std::runtime_error("no parked car");
  }

  /// The car's own step (the standing snap) and the world's, as the tree runs them.
  void tick(bool canSleep) {
    car_->physicsProcess(1.0 / 60.0);
    car_->canSleep = car_->canSleep && canSleep;
    world_->physicsTick(1.0 / 60.0);
  }
  bool sleeping() const { return car_->sleeping(); }

 private:
  std::unique_ptr<gloam::Engine> engine_;
  VehicleControl* car_ = nullptr;
  gloam::PhysicsWorld* world_ = nullptr;
};

void BM_PhysicsWorldWithParkedCar(benchmark::State& state) {
  static ParkedCar scene;
  const bool canSleep = state.range(0) != 0;
  for (int i = 0; i < 300; ++i) scene.tick(canSleep);  // comes to rest
  if (scene.sleeping() != canSleep) state.SkipWithError("the parked car is not in the state asked for");
  for (auto _ : state) scene.tick(canSleep);
  state.SetLabel(canSleep ? "free to sleep" : "held awake");
}
BENCHMARK(BM_PhysicsWorldWithParkedCar)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pzq
