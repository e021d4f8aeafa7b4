// One physics tick of the town, a path query across it, and building its navigation mesh.
#include <benchmark/benchmark.h>

#include "gloam/navigation/navigation_region_3d.h"
#include "town_world.h"

namespace gloam::bench {
namespace {

// Built on the first call and shared by the three benchmarks, so the cost of building and settling
// the world is paid once, outside their loops. The ticks of one benchmark leave the moving bodies
// where the next one finds them.
TownWorld& town() {
  static TownWorld world;
  return world;
}

void BM_PhysicsTick(benchmark::State& state) {
  TownWorld& world = town();
  for (auto _ : state) world.tree.iteration(1.0 / 60.0);
  state.counters["triangles"] = world.triangles;
}
BENCHMARK(BM_PhysicsTick)->Unit(benchmark::kMicrosecond);

void BM_PathQueryAcrossTown(benchmark::State& state) {
  TownWorld& world = town();
  std::size_t corners = 0;
  for (auto _ : state) {
    // From 5 m inside one corner of the town to 5 m inside the opposite one, about 269 m in a
    // straight line.
    auto path = world.region->findPath(Vec3(-95.0f, 0.0f, -95.0f), Vec3(95.0f, 0.0f, 95.0f));
    corners = path.size();
    benchmark::DoNotOptimize(path);
  }
  state.counters["corners"] = static_cast<double>(corners);
}
BENCHMARK(BM_PathQueryAcrossTown)->Unit(benchmark::kMicrosecond);

void BM_NavigationMeshBuild(benchmark::State& state) {
  TownWorld& world = town();
  for (auto _ : state) benchmark::DoNotOptimize(world.region->bake());
  state.counters["polygons"] = world.region->polygonCount();
}
BENCHMARK(BM_NavigationMeshBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace gloam::bench
